#pragma once
// The page of "/home": the app bar, and the role's tile menu over the maker's watermark.
#include <QPointer>
#include <QWidget>

#include "presentation/home/controllers/home_controller.h"

class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(QWidget* parent = nullptr);
    HomeController* controller() const { return controller_; }

private:
    QPointer<HomeController> controller_;
};
