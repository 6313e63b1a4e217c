#pragma once
// The CRM's side of the print dialog: its report request state (the documents group) and its
// download routine. One per controller, made at the first print and gone with the controller.
#include "infrastructure/component/atom/dialog/print_source.h"

#include <QObject>

class CrmController;

class CrmPrintSource : public QObject, public PrintSource {
    Q_OBJECT
public:
    static CrmPrintSource& of(CrmController& controller);

    const qb::RxRead<bool>& isPrinting() override;
    const qb::RxRead<QString>& printStatus() override;
    const qb::RxRead<QString>& printUrl() override;
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) override;

private:
    explicit CrmPrintSource(CrmController& controller);
    CrmController& c_;
};
