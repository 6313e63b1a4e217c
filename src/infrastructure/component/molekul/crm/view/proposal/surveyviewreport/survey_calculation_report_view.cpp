/*
 * Draws the page in two layers: a frame made once in the constructor and a body that rebuild()
 * throws away and makes anew. Changes of the host's calculation go through rebuild(), while a
 * change of the selected index only re-marks the tiles of the grid that is there. The selection
 * belongs to the page and not to the body, so it outlives a redraw. A tap on a tile reaches
 * openPreview(), which moves that shared selection and then opens the preview on it.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_calculation_report_view.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/calculation_parts.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_report_host.h"

#include <QVBoxLayout>

SurveyCalculationReportView::SurveyCalculationReportView(BuildingReportHost& host, const QString& title, QWidget* parent)
    : QWidget(parent), host_(host), hostObject_(host.hostObject()), title_(title) {
    setObjectName(QStringLiteral("SurveyCalculationReportView"));
    // Must exist before the first rebuild(), which ends in markThumbnails() and reads the index
    // from it.
    selection_ = new SurveyMediaSelection(kNoSelection, this);
    bodyBox_ = calculationparts::frame(this, host, title, &appBar_);

    // One scope over the page: any member it reads redraws it; the Summary follows the totals
    // and the roofs' fields itself.
    const auto redraw = [this] {
        // `host_` is a plain reference and cannot tell whether the host still lives. The QPointer
        // turns null once the host's object is destroyed, so a late redraw is dropped before
        // anything reads the host.
        if (hostObject_) rebuild();
    };
    calculationparts::onChange(host, this, redraw);
    // The attachments also decide whether the "Save" button exists, so a change of them needs a
    // full redraw.
    host.pvImage().listen(this, redraw);
    selection_->index().listen(this, [this] { markThumbnails(); });
    rebuild();
}

SurveyCalculationReportView::~SurveyCalculationReportView() = default;

int SurveyCalculationReportView::roofCount(BuildingReportHost& host) { return calculationparts::roofCount(host); }

QString SurveyCalculationReportView::piecesText(double pieces) { return calculationparts::piecesText(pieces); }

QList<MediaTile*> SurveyCalculationReportView::thumbnails() const {
    // Null while the array card shows its empty state, so callers get an empty list and not a
    // stale grid.
    return grid_ ? grid_->tiles() : QList<MediaTile*>{};
}

void SurveyCalculationReportView::rebuild() {
    // Gone at once, so nothing of the old drawing is left to find or to answer.
    delete body_;
    QList<QWidget*> actions;
    // No saved attachment, nothing to download: the button is left out altogether.
    if (!host_.pvImage()().isEmpty()) {
        QPointer<SurveyCalculationReportView> self(this);
        auto* save = new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                                .textStyle = headingSemi5,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::brandRed,
                                                .onPressed =
                                                    [self] {
                                                        // The URLs are collected at the press, not when the
                                                        // button is made, so the download follows what the
                                                        // host holds at that moment.
                                                        if (self)
                                                            surveymedia::saveFiles(self->window(),
                                                                                   calculationparts::savedAttachmentUrls(self->host_));
                                                    },
                                                .width = 120});
        save->setObjectName(QStringLiteral("calculationSave"));
        actions << save;
    }
    QPointer<SurveyCalculationReportView> self(this);
    // `editable` and `onAttachmentAdd` keep their defaults (false and empty), and that is what
    // makes this the read-only twin.
    const calculationparts::Page page = calculationparts::page(host_, {.numbering = buildingband::RecordRule::Report,
                                                                       .inverterHint = QStringLiteral("e.g. SUN-10K-G05"),
                                                                       .onAttachmentTap =
                                                                           [self](int i) {
                                                                               if (self) self->openPreview(i);
                                                                           },
                                                                       .actions = actions});
    body_ = page.card;
    grid_ = page.grid;
    bodyBox_->addWidget(page.card, 1);
    // The tiles were just made anew, so the current selection has to be applied to them again.
    markThumbnails();
}

void SurveyCalculationReportView::markThumbnails() {
    if (grid_) grid_->markSelected(selection_->index()());
}

// Returns -1 and leaves the selection alone for an index outside the list: with 7 URLs, 6 opens
// the last one and 7 is refused. The list here still holds attachments without an address, unlike
// the one for "Save", because dropping them would shift the positions the tiles report.
int SurveyCalculationReportView::openPreview(int index) {
    const QStringList urls = calculationparts::attachmentUrls(host_);
    if (index < 0 || index >= urls.size()) return -1;
    // Comes before the opening because the dialog gets this same selection object and has to find
    // the tapped attachment in it.
    selection_->select(index, urls[index]);
    return MediaPreview::open({.heading = QStringLiteral("Calculation"), .urls = urls, .selection = selection_});
}
