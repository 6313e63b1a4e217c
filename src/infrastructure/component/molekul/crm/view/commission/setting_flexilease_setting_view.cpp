/*
 * Edits one whole-number percentage through a slider and a text field, both tied to the record's
 * `depositMinValue`. Dragging runs `slid`, which writes the field's text and the value; typing
 * writes the value through `onChanged`; a change of the value runs `followValue`, which moves the
 * slider without reporting back. The field and the foot are dropped and built again when their
 * inputs change, so pointers to them must not be kept. The controller can go before the view does,
 * so these methods test `hostGuard_` before they touch `host_`.
 */
#include "infrastructure/component/molekul/crm/view/commission/setting_flexilease_setting_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/extentions/threedigit/whole_match_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_body.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_confirmation.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

SettingFlexileaseSettingView::SettingFlexileaseSettingView(CrmController& host, QWidget* parent)
    : QWidget(parent), host_(host), hostGuard_(&host) {
    setObjectName(QStringLiteral("SettingFlexileaseSettingView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    auto* caption = new KitLabel(QStringLiteral("Deposit Min"));
    caption->setObjectName(QStringLiteral("depositMinCaption"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(caption);
    left->addWidget(caption);
    slider_ = new BubbleSlider;
    slider_->setObjectName(QStringLiteral("depositMinSlider"));
    // Runs from 0 to 1000, ten positions to a percent: position 437 lies within 43%.
    slider_->setRange(0, 100 * kStepsPerPercent);
    slider_->setCursor(Qt::PointingHandCursor);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) { slid(position); });
    left->addWidget(slider_);
    row->addLayout(left, 1);
    // An empty layout holds the field's place beside the slider, so `buildField` can swap the
    // field without disturbing the row.
    fieldSlot_ = new QHBoxLayout;
    fieldSlot_->setContentsMargins(0, 0, 0, 0);
    row->addLayout(fieldSlot_);
    column->addLayout(row);

    foot_ = new QHBoxLayout;
    foot_->setContentsMargins(0, 0, 0, 0);
    foot_->addStretch(1);
    column->addLayout(foot_);
    column->addStretch(1);

    CrmRecordState& r = host.record();
    r.depositMinValue.listen(this, [this] { followValue(); });
    // A load puts a new field in place; the view binds to it.
    connect(&r.depositMin, &TextFieldHolder::replaced, this, [this] { buildField(); });
    host.shared().statusSub.listen(this, [this] { buildField(); });
    host.shared().isSubmitting.listen(this, [this] { buildFoot(); });
    // These first calls come last because they need the slider, `fieldSlot_` and `foot_` in place.
    buildField();
    buildFoot();
    followValue();
}

// Runs at the start, when a load replaces the field's holder and when the stage changes. The old
// field goes first even if the controller is gone, which leaves `field_` null in that case.
void SettingFlexileaseSettingView::buildField() {
    QWidget* oldField = field_;
    stageconfirm::dropBody(oldField);
    field_ = nullptr;
    if (!hostGuard_) return;
    const QString stage = host_.shared().statusSub();
    // `readOnly` is given once, when the field is made, which is why a new stage means a new
    // field.
    const bool edits = stage == u"Commission" || stage == u"Sales Revision";
    QPointer<CrmController> guard(&host_);
    field_ = new InputVeltaroText({.controller = host_.record().depositMin.current(),
                                   .hideLabel = true,
                                   .hint = QStringLiteral("0"),
                                   .width = 105,
                                   .readOnly = !edits,
                                   .keyboardType = KeyboardType::Number,
                                              .maxLines = 1,
                                   .inputFormatters = {FilteringTextInputFormatter::digitsOnly(),
                                                       DigitSplitterInputFormatter::shared(),
                                                       WholeMatchInputFormatter::percent()},
                                   .onChanged =
                                       [guard](const QString& text) {
                                           // An emptied field keeps the value it had.
                                           bool ok = false;
                                           // Dots are taken out before parsing, as `toInt` would
                                           // reject them: "1.000" reads as 1000. An empty text
                                           // fails to parse and leaves the value alone.
                                           const int value = QString(text).remove(u'.').toInt(&ok);
                                           if (guard && ok) guard->record().depositMinValue.set(guard->record().ticket(), value);
                                       },
                                   .unitBox = true,
                                   .unitText = QStringLiteral("%"),
                                   .unitWidth = 46});
    field_->setObjectName(QStringLiteral("depositMinField"));
    field_->setFixedWidth(105);
    fieldSlot_->addWidget(field_, 0, Qt::AlignBottom);
}

void SettingFlexileaseSettingView::buildFoot() {
    QWidget* oldSubmit = submit_;
    stageconfirm::dropBody(oldSubmit);
    stageconfirm::dropBody(spinner_);
    submit_ = nullptr;
    if (!hostGuard_) return;
    // While a submit is under way the spinner takes the button's place and `submit_` stays null,
    // so a second press is not possible here.
    if (host_.shared().isSubmitting()) {
        spinner_ = new LoadingVeltaro;
        spinner_->setObjectName(QStringLiteral("depositMinSubmitting"));
        foot_->addWidget(spinner_);
        return;
    }
    QPointer<CrmController> guard(&host_);
    submit_ = new ElevatedVeltaroButton({.text = QStringLiteral("Submit"),
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::brandRed,
                                         .onPressed = [guard] { submit(guard); },
                                         .shape = 6,
                                         .width = 140,
                                         .height = 40});
    submit_->setObjectName(QStringLiteral("depositMinSubmit"));
    submit_->setCursor(Qt::PointingHandCursor);
    foot_->addWidget(submit_);
}

// Needs no view, just a controller, which may be null by the time the button is pressed. The text
// "0" counts as a value and is sent; a slider still at its starting 0 has written no text, so an
// empty field sends nothing.
void SettingFlexileaseSettingView::submit(CrmController* host) {
    // Without a value the deposit would be marked as set with an empty minimum.
    if (!host || host->record().depositMin.text().trimmed().isEmpty()) return;
    host->fetchCommissionDeposit();
}

void SettingFlexileaseSettingView::followValue() {
    if (!hostGuard_) return;
    const int value = host_.record().depositMinValue();
    slider_->setBubbleText(QString::number(value));
    // A position inside the same whole percent stays where the user put it.
    if (slider_->value() / kStepsPerPercent == value) return;
    // With its signals on, the slider would call `slid` and write the position back over the field
    // and the value. A value of 150 puts the slider at 1000 and could then return as 100.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(qBound(0, value, 100) * kStepsPerPercent);
}

// The division drops the remainder, so 999 gives 99 and only the end position 1000 gives 100. When
// the value set here reaches `followValue`, a position of 437 already matches 43 and the handle is
// not pulled back to 430.
void SettingFlexileaseSettingView::slid(int position) {
    if (!hostGuard_) return;
    const int value = position / kStepsPerPercent;
    CrmRecordState& r = host_.record();
    // The field's current holder is fetched at each move, since a load can replace it.
    r.depositMin.current()->setText(QString::number(value));
    r.depositMinValue.set(r.ticket(), value);
    slider_->setBubbleText(QString::number(value));
}
