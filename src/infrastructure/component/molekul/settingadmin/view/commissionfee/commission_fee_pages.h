#pragma once
// The commission tiers on the settings list and form pages: a range per row (one rupiah past
// the previous row's maximum), the percentage as a slider and a field that follow each other.
#include <QPointer>
#include <QWidget>

class BubbleSlider;
class InputVeltaroText;
class QHBoxLayout;
class SettingadminController;

namespace settingpages {

struct TableDesc;
const TableDesc& commissionFeeTable();

// The slider from 0 to 100 and the percentage field beside it: a move writes both, typing a
// percentage moves the slider.
class CommissionPercentRow : public QWidget {
    Q_OBJECT
public:
    explicit CommissionPercentRow(SettingadminController* controller, QWidget* parent = nullptr);
    BubbleSlider* slider() const { return slider_; }
    InputVeltaroText* field() const { return field_; }

private:
    void followValue();
    void buildField();
    QPointer<SettingadminController> controller_;
    BubbleSlider* slider_ = nullptr;
    QHBoxLayout* fieldSlot_ = nullptr;
    InputVeltaroText* field_ = nullptr;
    bool placing_ = false;
};

}  // namespace settingpages
