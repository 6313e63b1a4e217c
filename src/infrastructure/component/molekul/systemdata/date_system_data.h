#pragma once
// The period row above the energy charts: the previous arrow, the date icon with the shown
// period's label (or "Loading" during a chart run) and the next arrow, and the period dialog it
// opens. It keeps no state: everything lives in the system data controller.
#include <QFrame>
#include <QPointer>

#include <functional>

class LoadingText;
class QLabel;
class QPushButton;
class QToolButton;
class SystemdataController;

class DateSystemData : public QFrame {
    Q_OBJECT
public:
    static constexpr QRgb kArrowOn = 0xFF3F3F3F;
    static constexpr QRgb kArrowOff = 0xFFADADAD;

    // `onOk` and `onCancel` default to closing the dialog and, for "OK", applying the pick.
    explicit DateSystemData(SystemdataController* controller, std::function<void()> onOk = {},
                            std::function<void()> onCancel = {}, QWidget* parent = nullptr);

    // The dialog's route, 0 while none is open.
    int dialogRoute() const { return dialog_; }
    // Whether an arrow is drawn in its enabled colour.
    bool arrowEnabled(bool next) const;
    void openPeriodDialog();

    // The dialog's red text button, and the look of a "Daily" or "Monthly" toggle button.
    static QPushButton* textButton(const QString& text, const QString& name, QWidget* parent);
    static void styleTypeButton(QPushButton* button, bool chosen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    QWidget* buildDialogColumn();
    void closeDialog();

    QPointer<SystemdataController> c_;
    std::function<void()> onOk_;
    std::function<void()> onCancel_;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QWidget* middle_ = nullptr;
    QLabel* label_ = nullptr;
    LoadingText* loading_ = nullptr;
    int dialog_ = 0;
};
