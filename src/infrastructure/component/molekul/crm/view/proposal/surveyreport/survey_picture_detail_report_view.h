#pragma once
// The read-only page of one building of the survey report, until the building report pages come:
// the app bar "<title> / Survey Result" over the building's name, a column of entries and an
// empty state. Made with the host and the stage title, as the building report page is.
#include <QPointer>
#include <QWidget>

class GlobalAppBar;
class QVBoxLayout;
class SurveyReportHost;

class SurveyPictureDetailReportView : public QWidget {
    Q_OBJECT
public:
    SurveyPictureDetailReportView(SurveyReportHost& host, const QString& title, QWidget* parent = nullptr);

    SurveyReportHost& host() const { return host_; }
    GlobalAppBar* appBar() const { return appBar_; }
    QString appBarTitle() const;
    // Where the building's entries go, in order, above the empty state.
    QVBoxLayout* entries() const { return entries_; }

private:
    SurveyReportHost& host_;
    GlobalAppBar* appBar_ = nullptr;
    QVBoxLayout* entries_ = nullptr;
};
