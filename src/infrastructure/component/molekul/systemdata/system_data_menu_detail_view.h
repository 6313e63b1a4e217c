#pragma once
// The detail page of one customer reference: the title, the project pane (hidden in full
// screen) and the content with its live cards or charts.
#include <QPointer>
#include <QWidget>

class GlobalAppBar;
class SystemDataDetailContent;
class SystemDataDetailList;
class SystemdataController;

class SystemDataMenuDetailView : public QWidget {
    Q_OBJECT
public:
    explicit SystemDataMenuDetailView(SystemdataController* controller, QWidget* parent = nullptr);
    SystemDataDetailList* pane() const { return pane_; }
    SystemDataDetailContent* content() const { return content_; }
    // "System Data (" + `siteNameCR` + ")", or "System Data" from the site location.
    static QString titleFor(const SystemdataController& c);

private:
    void showTitleAndPane();
    QPointer<SystemdataController> c_;
    GlobalAppBar* bar_ = nullptr;
    QWidget* paneCard_ = nullptr;
    SystemDataDetailList* pane_ = nullptr;
    SystemDataDetailContent* content_ = nullptr;
};
