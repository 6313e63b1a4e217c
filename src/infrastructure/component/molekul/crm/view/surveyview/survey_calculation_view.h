#pragma once
// The PV calculation of the open building, editable while the record is in "Survey": the roofs
// with their Summary and totals, the cables, the inverter and the attachments, with "Edit
// Content", "Cancel", "Submit" and "Add Roof". Every value is a field of the host (the CRM
// controller or a job's survey host); the page draws them, edits them in place and runs the
// host's calculation writes. It owns the one
// player its attachments play on.
#include "platform/open_record.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class BuildingReportHost;
class CalculationWrites;
class CrmController;
class GlobalAppBar;
class MediaTile;
class QVBoxLayout;
class SurveyMediaViewer;
namespace calculationparts { class AttachmentGrid; }

class SurveyCalculationView : public QWidget {
    Q_OBJECT
public:
    SurveyCalculationView(CrmController& controller, const QString& title, QWidget* parent = nullptr);
    // The same page on any host with calculation writes (a job's survey host); `groupDigits`
    // false keeps the number fields as typed, digits only.
    SurveyCalculationView(BuildingReportHost& host, CalculationWrites& writes, const QString& title,
                          bool groupDigits, QWidget* parent = nullptr);
    ~SurveyCalculationView() override;

    GlobalAppBar* appBar() const { return appBar_; }
    // The page's selection and its one player.
    SurveyMediaViewer* viewer() const { return viewer_; }
    QList<MediaTile*> thumbnails() const;
    // Whether "Submit" is waiting for its request.
    bool isBusy() const { return busy_; }
    // Selects saved attachment `index` and opens "Image Preview" on it; returns the route id.
    int openPreview(int index);
    // Opens the attach dialog "Image"; returns the route id.
    int openAttach();

private:
    void rebuild();
    bool editable() const;
    QList<QWidget*> actions();
    QCoro::Task<> submit();
    QCoro::Task<> cancel();

    void start(const QString& title);

    BuildingReportHost* host_ = nullptr;
    CalculationWrites* writes_ = nullptr;
    std::unique_ptr<CalculationWrites> ownWrites_;
    QPointer<QObject> hostObject_;
    QString title_;
    bool groupDigits_ = true;
    GlobalAppBar* appBar_ = nullptr;
    SurveyMediaViewer* viewer_ = nullptr;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<calculationparts::AttachmentGrid> grid_;
    bool busy_ = false;
    // The page's own awaits end with it.
    qb::Lifetime life_;
};
