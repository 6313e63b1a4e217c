#pragma once
// What a CRM entry shows while its own page is not part of the program yet: the entry's title
// over an empty state.
#include <QPointer>
#include <QWidget>

class CrmController;

class CrmStandInView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString objectName;
        QString title;
    };
    CrmStandInView(CrmController* controller, Options o, QWidget* parent = nullptr);
    CrmController* controller() const { return controller_; }

private:
    QPointer<CrmController> controller_;
};
