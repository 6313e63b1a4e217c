#pragma once
// A main screen's frame: a white page with the app bar on top; the screen adds its body to the
// returned column.
#include "infrastructure/component/organism/global/global_app_bar.h"

class QVBoxLayout;
class QWidget;

namespace GlobalPage {
QVBoxLayout* frame(QWidget* page, GlobalAppBar::Options appBar = {});
}
