/*
 * Builds the narrow report card as a column, with the PDF picture at the left edge and the title
 * below it. Picture and tap area come from the wide card's static helpers, so both kinds share the
 * picture's size and the way a tap is handled.
 */
#include "infrastructure/component/molekul/crm/view/printreport/card_print_down.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/printreport/card_print.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

CardPrintDown::CardPrintDown(const QString& title, std::function<void()> onTap, QWidget* parent)
    : CardVeltaro({.child = [&] {
                      auto* column = new QVBoxLayout;
                      column->setSpacing(4);
                      column->addWidget(CardPrint::pdfPicture(), 0, Qt::AlignLeft);
                      auto* l = new KitLabel(title);
                      l->setObjectName(QStringLiteral("cardPrintTitle"));
                      headingB5.copyWith(KitColor::darkText).applyTo(l);
                      column->addWidget(l);
                      // Has to come before the margins are set below, because `tapBody` puts 16 on
                      // every side. With 8 above and below, a height of 91 leaves 75, and after
                      // the picture's 40 and the gap of 4 at most 31 remain for the title.
                      QWidget* body = CardPrint::tapBody(column, std::move(onTap));
                      // The strips are 91 high: the picture and title keep the side margins but
                      // less above and below, so neither is cut.
                      column->setContentsMargins(16, 8, 16, 8);
                      return body;
                  }()},
                  parent) {
    setObjectName(QStringLiteral("CardPrintDown"));
}
