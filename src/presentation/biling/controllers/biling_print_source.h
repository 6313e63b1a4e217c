#pragma once
// The billing side of the print dialog: the open invoice's print state and the controller's
// download routine. One per controller, made at the first print and gone with it.
#include "infrastructure/component/atom/dialog/print_source.h"

#include <QObject>

class BilingController;

class BilingPrintSource : public QObject, public PrintSource {
    Q_OBJECT
public:
    static BilingPrintSource& of(BilingController& controller);

    const qb::RxRead<bool>& isPrinting() override;
    const qb::RxRead<QString>& printStatus() override;
    const qb::RxRead<QString>& printUrl() override;
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) override;

private:
    explicit BilingPrintSource(BilingController& controller);
    BilingController& c_;
};
