/*
 * Builds a tappable report card as a row: the PDF picture on the left, the title and an optional
 * subtitle stacked on the right. The finished row goes through `tapBody`, which puts it inside a
 * tap area, and that area becomes the child of the card frame. The picture and the tap wrapper are
 * static, and the narrow report card arranges the same two pieces in a column.
 */
#include "infrastructure/component/molekul/crm/view/printreport/card_print.h"

#include "infrastructure/component/atom/tap/tap_area.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* cardPrintText(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.copyWith(KitColor::darkText).applyTo(l);
    return l;
}

}  // namespace

QWidget* CardPrint::pdfPicture() {
    auto* l = new KitLabel;
    l->setObjectName(QStringLiteral("cardPrintIcon"));
    l->setFixedSize(40, 40);
    l->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_print_pdf.svg"), 40, 40, std::nullopt, 2.0));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The margins are set on the caller's own layout object, so a caller can still change them after
// this returns, and one set earlier is overwritten. The layout must not belong to another widget
// yet: `setLayout` hands it to the area, which also becomes the parent of the widgets in it.
QWidget* CardPrint::tapBody(QLayout* layout, std::function<void()> onTap) {
    auto* area = new TapArea(std::move(onTap));
    area->setObjectName(QStringLiteral("cardPrintTap"));
    layout->setContentsMargins(16, 16, 16, 16);
    area->setLayout(layout);
    return area;
}

// The child is built by a lambda that runs at once, while the base class is still being
// constructed. Capturing the parameters by reference is therefore fine, but the lambda must not
// touch this object's own state.
CardPrint::CardPrint(const QString& title, const QString& subtitle, std::function<void()> onTap, QWidget* parent)
    : CardVeltaro({.child = [&] {
                      auto* row = new QHBoxLayout;
                      row->setSpacing(10);
                      row->addWidget(pdfPicture(), 0, Qt::AlignVCenter);
                      auto* texts = new QVBoxLayout;
                      texts->setSpacing(2);
                      texts->addWidget(cardPrintText(title, headingB5, "cardPrintTitle"));
                      // An empty subtitle adds no label at all, so neither an empty line nor the
                      // spacing of 2 is left under the title.
                      if (!subtitle.isEmpty()) texts->addWidget(cardPrintText(subtitle, regular6, "cardPrintSubtitle"));
                      row->addLayout(texts, 1);
                      return tapBody(row, std::move(onTap));
                  }()},
                  parent) {
    setObjectName(QStringLiteral("CardPrint"));
}
