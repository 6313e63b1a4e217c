#pragma once
// The invoice cards of a list page on Qt model/view: one painted white card per row (date,
// badge and number; project, first line, quantity and "+N more product"; the total with VAT;
// the contract label and the buttons by status), so a page of thousands of rows costs no widget
// per card. The top row's tick box or delete mark is read from the host at paint time, so it
// follows the selection mode and the ticks on its own. The finance and the billing screens
// both use it; the billing screen has no ticks or marks.
#include <QListView>

#include <functional>

class InvoiceCardModel;

class InvoiceCardList : public QListView {
    Q_OBJECT
public:
    enum class Control { None, Tick, DeleteMark, Details, PaymentConfirmation };
    struct Options {
        // Whether the top row shows a tick box (while `selecting`) or a delete mark now.
        std::function<bool()> showMarks;
        std::function<bool()> selecting;
        std::function<bool(int row)> ticked;
        // "Payment Confirmation" grey and inert for an invoice without lines.
        bool greyWithoutLines = true;
        // A press and release on one control of card `row`.
        std::function<void(int row, Control control)> onControl;
    };
    static constexpr int kCardHeight = 208;
    static constexpr int kCardGap = 10;

    explicit InvoiceCardList(Options o, QWidget* parent = nullptr);
    InvoiceCardModel* cards() const { return model_; }

    // The names tests and accessibility know the controls by: "invoiceCardTick",
    // "invoiceCardDelete", "invoiceCardDetails", "invoiceCardPayment".
    static QString controlName(Control control);
    // Where control `name` of card `row` is now, in viewport coordinates; empty when that card
    // shows no such control (or is out of sight).
    QRect controlRect(int row, const QString& name) const;
    // The tick boxes and marks repainted after a change of mode or ticks.
    void refreshMarks();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class InvoiceCardPainter;
    // The full-width row of the item laid out at `item`.
    QRect cardRow(const QRect& item) const;
    struct Hit {
        int row = -1;
        Control control = Control::None;
    };
    Hit hitAt(const QPoint& pos) const;

    Options o_;
    InvoiceCardModel* model_;
    Hit pressed_;
};
