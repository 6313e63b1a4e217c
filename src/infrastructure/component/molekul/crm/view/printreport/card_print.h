#pragma once
// A report card of the print page: the PDF picture beside its title and, when given, a
// subtitle; the whole card answers a tap.
#include "infrastructure/component/atom/card/card_veltaro.h"

#include <functional>

class CardPrint : public CardVeltaro {
    Q_OBJECT
public:
    CardPrint(const QString& title, const QString& subtitle, std::function<void()> onTap, QWidget* parent = nullptr);

    // The PDF picture both report cards show, 40 by 40.
    static QWidget* pdfPicture();
    // The tappable inner area with the cards' 16-point margin around `layout`.
    static QWidget* tapBody(QLayout* layout, std::function<void()> onTap);
};
