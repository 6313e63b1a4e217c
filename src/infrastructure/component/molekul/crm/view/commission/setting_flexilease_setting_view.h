#pragma once
// The minimum deposit of the record's flexilease: a slider and a percentage field kept in step,
// and "Submit", which stores the field's value. The field is editable only in "Commission" and
// "Sales Revision"; the slider and "Submit" respond in every stage.
#include <QPointer>
#include <QWidget>

class BubbleSlider;
class CrmController;
class ElevatedVeltaroButton;
class InputVeltaroText;
class QHBoxLayout;
class QVBoxLayout;

class SettingFlexileaseSettingView : public QWidget {
    Q_OBJECT
public:
    explicit SettingFlexileaseSettingView(CrmController& host, QWidget* parent = nullptr);

    // Slider positions per percent: the slider moves continuously.
    static constexpr int kStepsPerPercent = 10;

    BubbleSlider* slider() const { return slider_; }
    InputVeltaroText* field() const { return field_; }
    // Null while the host is submitting.
    ElevatedVeltaroButton* submitButton() const { return submit_; }
    QWidget* spinner() const { return spinner_; }

    // "Submit": stores the field's value; an empty field sends nothing.
    static void submit(CrmController* host);

private:
    void buildField();
    void buildFoot();
    void followValue();
    void slid(int position);

    CrmController& host_;
    QPointer<QObject> hostGuard_;
    BubbleSlider* slider_ = nullptr;
    QHBoxLayout* fieldSlot_ = nullptr;
    InputVeltaroText* field_ = nullptr;
    QHBoxLayout* foot_ = nullptr;
    ElevatedVeltaroButton* submit_ = nullptr;
    QWidget* spinner_ = nullptr;
};
