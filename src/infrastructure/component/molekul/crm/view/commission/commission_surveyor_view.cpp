/*
 * Draws a row for each approved surveyor, with a read-only amount and a percentage, above a card
 * with the total. The listened record values and the stage trigger rebuild, which recreates the
 * whole body. A typed percentage takes another path: applyPercent works out the amount, writes it
 * to the amount field and replaces the surveyor's entry in commissionRequest. The typed text lives
 * in the record's field objects, not in the widgets, so it outlasts a rebuild.
 */
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_view.h"

#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/extentions/threedigit/whole_match_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_confirmation.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The value passes through a double, which holds whole numbers exactly up to 2^53, about nine
// quadrillion.
QString grouped(std::int64_t value) {
    return FormatNumber::convertToComa(double(value), 0);
}

// The id an entry of `commissionRequest` names its surveyor by: the contact's, else the row's.
QString contactIdOf(const CrmSurveyor& s) {
    if (s.contact && s.contact->id) return *s.contact->id;
    return s.contactId.value_or(QString());
}

// A surveyor without a contact gets an empty label.
QString surveyorName(const CrmSurveyor& s) {
    return s.contact ? crmname::contactName(s.contact->user, false) : QString();
}

// In any other stage the percentage inputs are read-only.
bool editable(const QString& stage) {
    return stage == u"Commission" || stage == u"Sales Revision";
}

}  // namespace

CommissionShares::CommissionShares(CrmController& host, const QString& objectName, QWidget* parent)
    : QWidget(parent), host_(host), hostGuard_(&host) {
    setObjectName(objectName);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    const auto again = [this] { rebuild(); };
    CrmRecordState& r = host.record();
    // commissionRequest is not among the listened values: applyPercent writes it on each edit, and
    // a rebuild then would replace the input being typed in.
    r.surveyorApproved.listen(this, again);
    r.commissionTotal.listen(this, again);
    // The loads put new fields in place after the surveyors; the rows bind to the fields.
    r.commissionPercentFields.listen(this, again);
    r.commissionAmountFields.listen(this, again);
    host.shared().statusSub.listen(this, again);
    rebuild();
}

// A total of 1000005 at "15" gives 15000075 / 100, so 150000. Empty text or "12.5" is not a whole
// number and gives 0. The 128-bit product cannot overflow, however large the total.
std::int64_t CommissionShares::amountOf(std::int64_t total, const QString& percent) {
    bool ok = false;
    const int p = percent.toInt(&ok);
    if (!ok) return 0;
    // Whole rupiah, truncated towards zero, without the rounding of a real-number product.
    return std::int64_t((__int128(total) * p) / 100);
}

void CommissionShares::applyPercent(CrmController& host, int index, const QString& percent) {
    CrmRecordState& r = host.record();
    // The index comes from a row built earlier, so it is checked against the list as it is now.
    if (index < 0 || index >= r.surveyorApproved.size()) return;
    const QString amount = grouped(amountOf(r.commissionTotal(), percent));
    // A missing amount field skips only the display; the request entry below is still written.
    if (index < r.commissionAmountFields.size() && r.commissionAmountFields.at(index))
        r.commissionAmountFields.at(index)->setText(amount);
    const std::string id = contactIdOf(r.surveyorApproved.at(index)).toStdString();
    // The list is copied without this surveyor's earlier entry and the new one goes at the end, so
    // changing 30 to 40 replaces the entry instead of adding a second.
    QList<qb::Json> rows;
    for (const qb::Json& row : r.commissionRequest()) {
        const auto it = row.find("contact_id");
        // The type is tested before the string is read; a row with no contact_id, or one that is
        // not a string, is kept as it is.
        if (it != row.end() && it->is_string() && it->get<std::string>() == id) continue;
        rows.append(row);
    }
    // The percentage goes in as typed, while the amount loses its grouping dots: "150.000" becomes
    // "150000".
    rows.append(qb::Json{{"contact_id", id},
                         {"commission_percent", percent.toStdString()},
                         {"commission_amount", QString(amount).remove(u'.').toStdString()}});
    r.commissionRequest.assign(r.ticket(), rows);
}

void CommissionShares::rebuild() {
    stageconfirm::dropBody(body_);
    // These pointers lead into the body just dropped, so they are cleared before the early return
    // as well.
    percents_.clear();
    amounts_.clear();
    total_ = nullptr;
    if (!hostGuard_) return;
    CrmRecordState& r = host_.record();
    const bool edits = editable(host_.shared().statusSub());

    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("commissionSharesRows"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rowsBox = new QWidget;
    auto* rows = new QVBoxLayout(rowsBox);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    // The three lists change one after another and each change rebuilds, so they can differ in
    // length for a moment. With 3 surveyors and 2 fields, 2 rows are drawn, and the next change
    // brings the third.
    const int count = int(qMin(r.surveyorApproved.size(), qMin(r.commissionPercentFields.size(), r.commissionAmountFields.size())));
    QPointer<CrmController> guard(&host_);
    for (int i = 0; i < count; ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        auto* idr = new KitLabel(QStringLiteral("IDR"));
        regular4.copyWith(KitColor::darkText).applyTo(idr);
        auto* amount = new InputVeltaroText({.controller = r.commissionAmountFields.at(i).get(),
                                             .label = surveyorName(r.surveyorApproved.at(i)),
                                             .hint = QStringLiteral("0"),
                                             .width = 0,
                                             .readOnly = true,
                                             .maxLines = 1,
                                             .prefix = idr});
        amount->setObjectName(QStringLiteral("commissionAmount%1").arg(i));
        line->addWidget(amount, 1, Qt::AlignBottom);
        // This input edits the same field object that CommissionSubmitArea::percentTotal reads, so
        // the submit check sees the text as typed.
        auto* percent = new InputVeltaroText({.controller = r.commissionPercentFields.at(i).get(),
                                              .hideLabel = true,
                                              .hint = QStringLiteral("100"),
                                              .width = 105,
                                              .readOnly = !edits,
                                              .keyboardType = KeyboardType::Number,
                                              .maxLines = 1,
                                              .inputFormatters = {WholeMatchInputFormatter::percent()},
                                              .unitBox = true,
                                              .unitText = QStringLiteral("%"),
                                              .unitWidth = 46});
        percent->setObjectName(QStringLiteral("commissionPercent%1").arg(i));
        percent->setFixedWidth(105);
        // Every edit counts, also one the filter turns into the text the field already had.
        if (auto* edit = qobject_cast<QLineEdit*>(percent->editor()))
            connect(edit, &QLineEdit::textEdited, this, [guard, i, percent] {
                // textEdited comes from typing and not from setText, so filling a field in code
                // does not write commissionRequest. The index stays right because a change of the
                // surveyors or fields rebuilds the rows.
                if (guard) applyPercent(*guard, i, percent->text());
            });
        // The amount has a label above it and the percentage has none; aligning both to the bottom
        // puts their boxes on one line.
        line->addWidget(percent, 0, Qt::AlignBottom);
        rows->addLayout(line);
        percents_.append(percent);
        amounts_.append(amount);
    }
    // Keeps a short list of rows at the top of the scroll area.
    rows->addStretch(1);
    scroll->setWidget(rowsBox);
    // Stretch 4 here against 1 for the card gives the rows about four fifths of the spare height.
    column->addWidget(scroll, 4);

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("commissionTotalCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and rounding off the labels inside the card. HexArgb
    // carries the 0.08 opacity, which the default colour name would drop.
    card->setStyleSheet(QStringLiteral("#commissionTotalCard{background:%1;border-radius:8px}")
                            .arg(KitColor::withOpacity(KitColor::brandRed, 0.08).name(QColor::HexArgb)));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 12, 16, 12);
    cardColumn->setSpacing(8);
    auto* caption = new KitLabel(QStringLiteral("Total Commission Awarded"));
    caption->setObjectName(QStringLiteral("commissionTotalCaption"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(caption);
    cardColumn->addWidget(caption);
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("commissionTotalDivider"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1").arg(KitColor::argb(KitColor::lightGrey).name()));
    cardColumn->addWidget(line);
    // The text is set once per body; a change of commissionTotal reaches it through rebuild.
    total_ = new KitLabel(QStringLiteral("IDR ") + grouped(r.commissionTotal()));
    total_->setObjectName(QStringLiteral("commissionTotal"));
    headingB3.copyWith(KitColor::darkText).applyTo(total_);
    cardColumn->addWidget(total_);
    cardColumn->addStretch(1);
    column->addWidget(card, 1);
    column_->addWidget(body_);
}

// Adds only its object name; the rows, the total and the edit handling are those of
// CommissionShares.
CommissionSurveyorView::CommissionSurveyorView(CrmController& host, QWidget* parent)
    : CommissionShares(host, QStringLiteral("CommissionSurveyorView"), parent) {}
