/*
 * Free functions that put together ready-styled widgets and keep no state of their own. The caller
 * places each result in its layout, and through that Qt parent the parts get their owner. Texts of
 * unknown length go through LinesLabel, so a long note or description is cut instead of stretching
 * the card. Most labels get an object name, by which code outside can find them.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_card_parts.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace subcategorycard {

namespace {

// The SVG is rendered for the label's own pixel ratio, so it stays sharp on a scaled screen; the
// ratio is read once, here.
QLabel* namedIcon(const QString& asset, int side, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(Assets::svgFit(asset, side, side, std::nullopt, l->devicePixelRatioF()));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

// The equal stretches above and below keep the mark and the text together in the middle of the
// box's free height.
void addEmptyState(QVBoxLayout* box, int iconSize) {
    box->addStretch(1);
    box->addWidget(namedIcon(QStringLiteral("assets/icons/ic_imagempty.svg"), iconSize, "cardMediaEmptyIcon"));
    auto* t = new KitLabel(QStringLiteral("There are no uploaded pictures at the moment "));
    t->setObjectName(QStringLiteral("cardMediaEmptyText"));
    regular6.copyWith(KitColor::grey).applyTo(t);
    t->setAlignment(Qt::AlignCenter);
    box->addWidget(t);
    box->addStretch(1);
}

// The label handed back is a child of the panel's body, so the caller must not delete it or use it
// once the panel is gone. A null `notesLabel` is allowed and skips the hand-back.
QWidget* notesPanel(const QString& notes, LinesLabel** notesLabel) {
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(6);
    auto* heading = new KitLabel(QStringLiteral("Notes"));
    heading->setObjectName(QStringLiteral("cardNotesHeading"));
    TextStyle{14, QFont::DemiBold}.copyWith(KitColor::darkText).applyTo(heading);
    v->addWidget(heading);
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    // A plain QWidget does not fill itself with its own palette colour; without this the line
    // would not be seen.
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    divider->setPalette(pal);
    v->addWidget(divider);
    auto* label = new LinesLabel(notes, 3);
    label->setObjectName(QStringLiteral("cardNotes"));
    regular6.copyWith(KitColor::darkText).applyTo(label);
    v->addWidget(label);
    if (notesLabel) *notesLabel = label;
    auto* box = new CardVeltaro({.child = body});
    box->setObjectName(QStringLiteral("cardNotesBox"));
    return box;
}

// The text takes all the width the icon leaves, and the icon is held at the top, beside the first
// line, however many lines follow. The labels get their parent widget when the caller adds the row
// to a widget's layout.
QHBoxLayout* descriptionRow(const QString& description) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* info = namedIcon(QStringLiteral("assets/icons/ic_info.svg"), 16, "cardDescriptionIcon");
    row->addWidget(info, 0, Qt::AlignTop);
    auto* desc = new LinesLabel(description, 3);
    desc->setObjectName(QStringLiteral("cardDescription"));
    desc->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    regular7.copyWith(KitColor::grey).applyTo(desc);
    row->addWidget(desc, 1);
    return row;
}

ElevatedVeltaroButton* saveButton(std::function<void()> onPressed) {
    return new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                      .textStyle = headingSemi5,
                                      .textColor = KitColor::white,
                                      .backgroundColor = KitColor::brandRed,
                                      .onPressed = std::move(onPressed),
                                      .width = 120});
}

}  // namespace subcategorycard
