#pragma once
// The narrow report card of the print page: the PDF picture above its title; the whole card
// answers a tap.
#include "infrastructure/component/atom/card/card_veltaro.h"

#include <functional>

class CardPrintDown : public CardVeltaro {
    Q_OBJECT
public:
    CardPrintDown(const QString& title, std::function<void()> onTap, QWidget* parent = nullptr);
};
