#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/card_sub_category_report.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/report_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr int kMediaHeight = 220;
constexpr int kGap = 5;
constexpr int kColumns = 4;

const QString kNull = QStringLiteral("null");

QLabel* text(const QString& t, TextStyle style, const char* name) {
    auto* l = new QLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

}  // namespace

// The card's tiles, four a row; their height follows the window's width.
class CardTileGrid : public QWidget {
public:
    explicit CardTileGrid(CardSubCategoryReport* card) : card_(card) { setObjectName(QStringLiteral("cardTileGrid")); }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        card_->layoutTiles();
    }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        card_->layoutTiles();
    }

private:
    CardSubCategoryReport* card_;
};

CardSubCategoryReport::CardSubCategoryReport(Options o, QWidget* parent)
    : QWidget(parent), o_(std::move(o)), host_(o_.hostController ? o_.hostController->hostObject() : nullptr) {
    setObjectName(QStringLiteral("cardSubCategoryReport"));
    selection_ = new SurveyMediaSelection(kNoSelection, this);
    notesField_ = new TextEditingController({}, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(text(o_.cardTitle, TextStyle{14, QFont::DemiBold}.copyWith(KitColor::darkText), "cardTitle"));
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(buildMedia(), 1);
    row->addWidget(buildRight(), 1, Qt::AlignTop);
    column->addLayout(row);
    selection_->index().listen(this, [this] { highlight(); });
    if (o_.hostController) o_.hostController->statusSub().listen(this, [this] { showSave(); });
    showSave();
}

CardSubCategoryReport::~CardSubCategoryReport() = default;

qreal CardSubCategoryReport::tileRatio(int windowWidth) {
    if (windowWidth > 1560) return 2;
    if (windowWidth > 1150) return 1.5;
    return 1;
}

QWidget* CardSubCategoryReport::buildMedia() {
    auto* frame = new DashedFrame;
    frame->setObjectName(QStringLiteral("cardMediaFrame"));
    frame->setFixedHeight(kMediaHeight);
    if (o_.cardMedia.isEmpty()) {
        QVBoxLayout* v = frame->body();
        v->addStretch(1);
        auto* empty = new QLabel;
        empty->setObjectName(QStringLiteral("cardMediaEmptyIcon"));
        empty->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_imagempty.svg"), 80, 80, std::nullopt,
                                        empty->devicePixelRatioF()));
        empty->setAlignment(Qt::AlignCenter);
        v->addWidget(empty);
        auto* t = text(QStringLiteral("There are no uploaded pictures at the moment "), regular6.copyWith(KitColor::grey),
                       "cardMediaEmptyText");
        t->setAlignment(Qt::AlignCenter);
        v->addWidget(t);
        v->addStretch(1);
        return frame;
    }
    grid_ = new CardTileGrid(this);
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
    if (o_.cardMedia.size() > kTiles) tiles_.last()->setVeil(QStringLiteral("+%1").arg(o_.cardMedia.size() - kTiles));
    frame->body()->addWidget(grid_);
    return frame;
}

QWidget* CardSubCategoryReport::buildRight() {
    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("cardRight"));
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* notesBody = new QWidget;
    auto* nb = new QVBoxLayout(notesBody);
    nb->setContentsMargins(12, 10, 12, 10);
    nb->setSpacing(6);
    nb->addWidget(text(QStringLiteral("Notes"), TextStyle{14, QFont::DemiBold}.copyWith(KitColor::darkText), "cardNotesHeading"));
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    divider->setPalette(pal);
    nb->addWidget(divider);
    auto* notes = new LinesLabel(o_.cardNotes == kNull ? QStringLiteral("No Notes") : o_.cardNotes, 3);
    notes->setObjectName(QStringLiteral("cardNotes"));
    regular6.copyWith(KitColor::darkText).applyTo(notes);
    nb->addWidget(notes);
    auto* notesBox = new CardVeltaro({.child = notesBody});
    notesBox->setObjectName(QStringLiteral("cardNotesBox"));
    column->addWidget(notesBox);

    auto* hint = new QHBoxLayout;
    hint->setSpacing(8);
    auto* info = new QLabel;
    info->setObjectName(QStringLiteral("cardDescriptionIcon"));
    info->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_info.svg"), 16, 16, std::nullopt, info->devicePixelRatioF()));
    hint->addWidget(info, 0, Qt::AlignTop);
    auto* desc = new LinesLabel(o_.cardDescription, 3);
    desc->setObjectName(QStringLiteral("cardDescription"));
    regular7.copyWith(KitColor::grey).applyTo(desc);
    hint->addWidget(desc, 1);
    column->addLayout(hint);

    QPointer<CardSubCategoryReport> self(this);
    save_ = new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                       .textStyle = headingSemi5,
                                       .textColor = KitColor::white,
                                       .backgroundColor = KitColor::brandRed,
                                       .onPressed =
                                           [self] {
                                               if (self) surveymedia::saveFiles(self->window(), self->o_.cardMedia);
                                           },
                                       .width = 120});
    save_->setObjectName(QStringLiteral("cardSave"));
    column->addWidget(save_, 0, Qt::AlignRight);
    column->addStretch(1);
    return right;
}

void CardSubCategoryReport::showSave() {
    const bool survey = host_ && o_.hostController && o_.hostController->statusSub()() == u"Survey";
    save_->setVisible(!o_.cardMedia.isEmpty() && !survey);
}

void CardSubCategoryReport::highlight() {
    const int selected = selection_->index()();
    // The eighth tile never shows the selection.
    for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->setSelected(i == selected && i < kTiles - 1);
}

void CardSubCategoryReport::layoutTiles() {
    if (!grid_) return;
    const qreal ratio = tileRatio(window()->width());
    const int width = qMax(4, (grid_->width() - (kColumns - 1) * kGap) / kColumns);
    const int height = qMax(1, int(width / ratio));
    for (int i = 0; i < tiles_.size(); ++i)
        tiles_[i]->setGeometry((i % kColumns) * (width + kGap), (i / kColumns) * (height + kGap), width, height);
}

void CardSubCategoryReport::select(int index) {
    if (index < 0 || index >= o_.cardMedia.size()) return;
    notesField_->setText(o_.cardNotes == kNull ? QStringLiteral("No notes") : o_.cardNotes);
    selection_->select(index, o_.cardMedia[index]);
}

QString CardSubCategoryReport::selectionNotes() const { return notesField_->text(); }

int CardSubCategoryReport::openPreview(int index) {
    select(index);
    return MediaPreview::open(
        {.heading = o_.cardTitle, .urls = o_.cardMedia, .selection = selection_, .below = surveymedia::previewNotes(notesField_)});
}
