#pragma once
// The read-only PV calculation of one building in the survey report: the banner of its record,
// the roofs with a summary and the host's totals, the attachments with their preview, the
// cables and the inverter. It shows what the host holds and reloads nothing itself.
#include <QPointer>
#include <QWidget>

class BuildingReportHost;
class GlobalAppBar;
class MediaTile;
class QVBoxLayout;
class SurveyMediaSelection;
namespace calculationparts { class AttachmentGrid; }

class SurveyCalculationReportView : public QWidget {
    Q_OBJECT
public:
    // No attachment has this index, so none is marked before a selection.
    static constexpr int kNoSelection = 500;
    static constexpr int kThumbnails = 5;

    SurveyCalculationReportView(BuildingReportHost& host, const QString& title, QWidget* parent = nullptr);
    ~SurveyCalculationReportView() override;

    // The roofs drawn: `roofsLength`, bounded by the sizes of the three roof lists.
    static int roofCount(BuildingReportHost& host);
    // "(20 pcs)": the pieces as a decimal number with every ".0" removed.
    static QString piecesText(double pieces);

    GlobalAppBar* appBar() const { return appBar_; }
    SurveyMediaSelection* selection() const { return selection_; }
    QList<MediaTile*> thumbnails() const;
    // Selects attachment `index` and opens the preview on it; returns the dialog's route id.
    int openPreview(int index);

private:
    void rebuild();
    void markThumbnails();

    BuildingReportHost& host_;
    QPointer<QObject> hostObject_;
    QString title_;
    GlobalAppBar* appBar_ = nullptr;
    SurveyMediaSelection* selection_ = nullptr;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<calculationparts::AttachmentGrid> grid_;
};
