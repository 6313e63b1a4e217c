#pragma once
// The "Grid Connection" tab of the survey report: each connection of the open record as a
// read-only card, or the empty state. Every showing of the tab reloads the host's connections;
// the cards follow the host's list and keep their open state while they stay on screen.
#include <QPointer>
#include <QSet>
#include <QWidget>

class QShowEvent;
class QVBoxLayout;
class SurveyReportHost;

class SurveyReportGridView : public QWidget {
    Q_OBJECT
public:
    explicit SurveyReportGridView(SurveyReportHost& host, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();

    SurveyReportHost& host_;
    QPointer<QObject> guard_;
    QVBoxLayout* list_ = nullptr;
    QSet<QString> expanded_;
};
