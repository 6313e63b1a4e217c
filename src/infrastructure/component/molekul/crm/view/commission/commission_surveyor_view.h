#pragma once
// The surveyors' shares of the record's commission: a row per approved surveyor with the amount
// and the percentage, then the total. A percentage edit recomputes that surveyor's amount and
// replaces its entry in the host's `commissionRequest`. The percentages are editable only in
// "Commission" and "Sales Revision".
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class CrmController;
class InputVeltaroText;
class QLabel;
class QVBoxLayout;

class CommissionShares : public QWidget {
    Q_OBJECT
public:
    CommissionShares(CrmController& host, const QString& objectName, QWidget* parent = nullptr);

    // The whole rupiah that `percent` (empty, or 1 to 100) gives of `total`, computed exactly.
    static std::int64_t amountOf(std::int64_t total, const QString& percent);
    // Surveyor i's new percentage: its amount field and its entry, moved to the end of the list.
    static void applyPercent(CrmController& host, int index, const QString& percent);

    int rowCount() const { return int(percents_.size()); }
    InputVeltaroText* percentField(int i) const { return percents_.value(i); }
    InputVeltaroText* amountField(int i) const { return amounts_.value(i); }
    QLabel* totalLabel() const { return total_; }

private:
    void rebuild();

    CrmController& host_;
    QPointer<QObject> hostGuard_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
    QList<InputVeltaroText*> percents_;
    QList<InputVeltaroText*> amounts_;
    QLabel* total_ = nullptr;
};

// The "Commission Surveyor" tab of the commission page.
class CommissionSurveyorView : public CommissionShares {
    Q_OBJECT
public:
    explicit CommissionSurveyorView(CrmController& host, QWidget* parent = nullptr);
};
