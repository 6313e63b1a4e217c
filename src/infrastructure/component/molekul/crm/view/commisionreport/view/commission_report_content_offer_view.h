#pragma once
// The read-only "Offer" tab: the record's minimum deposit percentage.
#include <QWidget>

class CrmController;
class QLabel;

class CommissionReportContentOfferView : public QWidget {
    Q_OBJECT
public:
    explicit CommissionReportContentOfferView(CrmController& host, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return value_; }

private:
    QLabel* value_ = nullptr;
};
