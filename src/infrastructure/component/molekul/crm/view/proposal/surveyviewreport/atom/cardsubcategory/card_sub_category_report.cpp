/*
 * Shows one card read-only: a grid of its media on the left, notes, description and a save button
 * on the right. A tapped tile goes through openPreview() to select(), which sets the notes text
 * and the selection, and the preview then opens on that same selection, whose index listener marks
 * the matching tile. The host is optional and serves only to hide the save button during stage
 * "Survey".
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/card_sub_category_report.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_card_parts.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_tile_grid.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/report_host.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Notes equal to this exact word count as missing and are replaced by a fixed text; an empty
// string is not replaced.
const QString kReportNull = QStringLiteral("null");

QLabel* reportText(const QString& t, TextStyle style, const char* name) {
    auto* l = new KitLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

}  // namespace

// host_ is taken from o_ and not from the parameter, which has been moved from by then; this needs
// o_ to be declared before host_ in the class.
CardSubCategoryReport::CardSubCategoryReport(Options o, QWidget* parent)
    : QWidget(parent), o_(std::move(o)), host_(o_.hostController ? o_.hostController->hostObject() : nullptr) {
    setObjectName(QStringLiteral("cardSubCategoryReport"));
    selection_ = new SurveyMediaSelection(kNoSelection, this);
    notesField_ = new TextEditingController({}, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(reportText(o_.cardTitle, TextStyle{14, QFont::DemiBold}.copyWith(KitColor::darkText), "cardTitle"));
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(buildMedia(), 1);
    row->addWidget(buildRight(), 1, Qt::AlignTop);
    column->addLayout(row);
    selection_->index().listen(this, [this] { highlight(); });
    if (o_.hostController) o_.hostController->statusSub().listen(this, [this] { showSave(); });
    // Has to come after buildRight(), which creates save_; showSave() uses that pointer without a
    // test.
    showSave();
}

CardSubCategoryReport::~CardSubCategoryReport() = default;

qreal CardSubCategoryReport::tileRatio(int windowWidth) { return SubCategoryTileGrid::tileRatio(windowWidth); }

QWidget* CardSubCategoryReport::buildMedia() {
    auto* frame = new DashedFrame;
    frame->setObjectName(QStringLiteral("cardMediaFrame"));
    frame->setFixedHeight(subcategorycard::kMediaHeight);
    // With no media tiles_ stays empty, so highlight() has nothing to mark and there is no tile to
    // open a preview from.
    if (o_.cardMedia.isEmpty()) {
        subcategorycard::addEmptyState(frame->body());
        return frame;
    }
    grid_ = new SubCategoryTileGrid;
    const int shown = int(qMin<qsizetype>(o_.cardMedia.size(), kTiles));
    QPointer<CardSubCategoryReport> self(this);
    for (int i = 0; i < shown; ++i) {
        auto* tile = new MediaTile({.url = o_.cardMedia[i],
                                    .cacheGroup = surveymedia::kCacheGroup,
                                    .failed = MediaTile::Failed::IconAndText,
                                    .radius = 10,
                                    .onTap =
                                        [self, i] {
                                            if (self) self->openPreview(i);
                                        }},
                                   grid_);
        tile->setObjectName(QStringLiteral("cardTile%1").arg(i));
        tiles_.append(tile);
    }
    // With kTiles at 8 and 11 media, tiles 0 to 7 are made and the last one reads "+3", the number
    // left without a tile.
    if (o_.cardMedia.size() > kTiles) tiles_.last()->setVeil(QStringLiteral("+%1").arg(o_.cardMedia.size() - kTiles));
    grid_->setTiles({tiles_.begin(), tiles_.end()});
    frame->body()->addWidget(grid_);
    return frame;
}

QWidget* CardSubCategoryReport::buildRight() {
    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("cardRight"));
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    column->addWidget(subcategorycard::notesPanel(o_.cardNotes == kReportNull ? QStringLiteral("No Notes") : o_.cardNotes, nullptr));
    column->addLayout(subcategorycard::descriptionRow(o_.cardDescription));

    QPointer<CardSubCategoryReport> self(this);
    // The save covers all media of the card, including those that have no tile.
    save_ = subcategorycard::saveButton([self] {
        if (self) surveymedia::saveFiles(self->window(), self->o_.cardMedia);
    });
    save_->setObjectName(QStringLiteral("cardSave"));
    column->addWidget(save_, 0, Qt::AlignRight);
    column->addStretch(1);
    return right;
}

void CardSubCategoryReport::showSave() {
    // host_ is tested first because the raw controller pointer must not be followed after the
    // host's object is gone. With no host, or a destroyed one, the stage counts as not "Survey"
    // and the button shows whenever there are media.
    const bool survey = host_ && o_.hostController && o_.hostController->statusSub()() == u"Survey";
    save_->setVisible(!o_.cardMedia.isEmpty() && !survey);
}

void CardSubCategoryReport::highlight() {
    const int selected = selection_->index()();
    // The eighth tile never shows the selection.
    for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->setSelected(i == selected && i < kTiles - 1);
}

void CardSubCategoryReport::select(int index) {
    // An index out of range changes nothing, so the earlier notes and selection stay. Further down
    // the notes are written before the selection moves, so whatever reacts to the new index finds
    // them in place.
    if (index < 0 || index >= o_.cardMedia.size()) return;
    notesField_->setText(o_.cardNotes == kReportNull ? QStringLiteral("No notes") : o_.cardNotes);
    selection_->select(index, o_.cardMedia[index]);
}

QString CardSubCategoryReport::selectionNotes() const { return notesField_->text(); }

int CardSubCategoryReport::openPreview(int index) {
    // The preview gets the selection already set. It is the card's own selection_, so a change
    // made to its index there reaches highlight() here.
    select(index);
    return MediaPreview::open(
        {.heading = o_.cardTitle, .urls = o_.cardMedia, .selection = selection_, .below = surveymedia::previewNotes(notesField_)});
}
