/*
 * Builds the product tab as a widget tree computed from the controller's fields, with one body for
 * direct products and another for indirect ones. The constructor starts the record load, places
 * the toggle and names the signals whose changes have the body built again. User actions go the
 * other way: toggle, submit and shop buttons call the controller, and their effect comes back
 * through those same signals. The text fields edit the record's own field objects, so typed text
 * outlives a rebuild of the widgets around it. The shop trip is a coroutine that works on the
 * controller alone and can outlast this view.
 */
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_proposal_view.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "infrastructure/component/atom/loading/loading_text.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/animated_toggle.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/extentions/threedigit/whole_match_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/assigned_engineer_proposal.h"
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_parts.h"
#include "infrastructure/component/molekul/crm/view/proposal/quotation_dialogs.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace productoverview;

namespace {

// Stages whose record is a bid. "Proposal Revision" is in this set and among the choosing stages
// as well, while "Proposal" and "Commission" are in neither bid test and use the lead.
bool isBidStage(const QString& stage) {
    return stage == u"Proposal Revision" || stage == u"Sales Revision" || stage == u"Offer" || stage == u"Approval";
}

// The stages in which products are chosen and the toggle shows.
bool isChoosingStage(const QString& stage) { return stage == u"Proposal" || stage == u"Proposal Revision"; }

// The label is returned without a parent; the layout it is added to gives it one.
QLabel* heading(const QString& text, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    headingB4.copyWith(KitColor::darkText).applyTo(l);
    return l;
}

// The digit filter is listed ahead of the splitter. In the reverse order the filter would see
// already grouped text, and its pattern would drop the separators.
QList<TextInputFormatterPtr> groupedDigits() {
    return {FilteringTextInputFormatter::allow(QStringLiteral("[0-9]")), DigitSplitterInputFormatter::shared()};
}

// The shop's round trip: push it, wait for its return, reload once and wait, clear the flag,
// then reload again without waiting (the shop saves the chosen lines after it has returned).
QCoro::Task<> shopRoundTrip(QPointer<CrmController> c, bool changingProducts) {
    // The stage and the id are read once, before the first suspension. The stage may change while
    // the shop is open, and the reloads must still address the lead or bid the trip began with.
    const bool lead = c->statusSub()() == u"Proposal";
    const QString id = lead ? c->shared().leadId() : c->bids().bidId();
    QVariantMap args;
    if (lead) {
        args = {{QStringLiteral("inCRM"), true}, {QStringLiteral("leadId"), id}};
    } else {
        // An empty or unreadable discount field passes 0.
        args = {{QStringLiteral("inBid"), true},
                {QStringLiteral("bidId"), id},
                {QStringLiteral("discountPercent"), c->record().discountPercent.text().trimmed().toInt()}};
    }
    // The round trip is the open record's: another opening meanwhile ends it.
    const qb::RecordTicket life = c->record().ticket();
    // The write carries the ticket, tying it to the record that was open when the trip started.
    // Raising the flag also triggers a body rebuild, because the view follows its signal.
    if (changingProducts) c->record().isChangingProducts.set(life, true);
    co_await qb::Navigator::instance().toNamedForResult(QStringLiteral("/productclient"), args);
    // Both tests are repeated after each await: the QPointer turns null if the controller was
    // destroyed during the suspension, and the ticket ends when another record is opened. The
    // pointer has to be tested before anything below uses it.
    if (!c || !life.lives()) co_return;
    if (lead) {
        co_await c->fetchLeadProposal(id);
        if (!c || !life.lives()) co_return;
    } else {
        co_await c->fetchBidDetail(id);
        if (!c || !life.lives()) co_return;
    }
    // Cleared only after the awaited reload, so the loading text in "Proposal" gives way to the
    // reloaded lines and not to the ones from before the shop visit.
    if (changingProducts) c->record().isChangingProducts.set(life, false);
    if (lead) c->fetchLeadProposal(id);
    else c->fetchBidDetail(id);
}

}  // namespace

// The toggle's first position and visibility, and the first body, come from the values the
// controller holds at this moment; what the load brings arrives later through the listeners.
ProductOverviewProposalView::ProductOverviewProposalView(CrmController& controller, QWidget* parent)
    : QWidget(parent), c_(&controller) {
    setObjectName(QStringLiteral("ProductOverviewProposalView"));
    loadRecord(controller);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 10, 0, 0);
    v->setSpacing(0);

    toggleRow_ = new QWidget;
    toggleRow_->setObjectName(QStringLiteral("productToggleRow"));
    auto* th = new QHBoxLayout(toggleRow_);
    th->setContentsMargins(16, 0, 16, 0);
    th->addStretch();
    QPointer<CrmController> c = c_;
    toggle_ = new AnimatedToggle({.values = {QStringLiteral("Direct"), QStringLiteral("Indirect")},
                                  .onToggleCallback =
                                      [c](int asked) {
                                          // Index 0 is the first entry of the values above, so 0
                                          // asks for "Direct" and 1 for "Indirect". The callback
                                          // holds a guarded pointer to the controller and does not
                                          // touch the view.
                                          if (c) c->fetchUpdateDirectProduct(asked == 0 ? QStringLiteral("Direct")
                                                                                         : QStringLiteral("Indirect"));
                                      },
                                  .width = 90,
                                  .height = 34,
                                  .positive = controller.isProductDirect()()});
    toggle_->setObjectName(QStringLiteral("productDirectToggle"));
    th->addWidget(toggle_);
    v->addWidget(toggleRow_);
    // Hides the whole row, margins included, outside the choosing stages, and sets the toggle from
    // the controller's value, which stays the source of truth for its position.
    const auto placeToggle = [this] {
        if (!c_) return;
        toggleRow_->setVisible(isChoosingStage(c_->statusSub()()));
        toggle_->setPositive(c_->isProductDirect()());
    };
    // Run once by hand for the state already present; the two listeners cover later changes.
    placeToggle();
    controller.statusSub().listen(this, placeToggle);
    controller.isProductDirect().listen(this, placeToggle);

    body_ = new RebuildingBody([this] { return buildBody(); });
    body_->setObjectName(QStringLiteral("productOverviewBody"));
    CrmRecordState& r = controller.record();
    // This list has to match what the body functions read. A field newly read in directBody,
    // indirectBody or their helpers must be added here, or the body keeps showing its old value.
    QList<qb::RxSignal*> read{controller.isProductDirect().signal(), controller.statusSub().signal(),
                              controller.shared().userRole.signal(), controller.leadDetail().signal(),
                              controller.bidDetail().signal(), r.isChangingProducts.signal(),
                              r.totalFinalPriceValue.signal(), controller.documents().quatationList.signal()};
    // Each group holds member function pointers, called here on the controller as the report host.
    // The seven groups add a lines signal and a total signal each, so 14 join the 8 above for 22
    // in all. The parentheses are needed because a call binds tighter than the .* operator.
    for (const CostGroup& g : costGroups()) {
        read << (controller.*g.lines)().signal() << (controller.*g.total)().signal();
    }
    body_->follow(read);
    body_->holdWhile(&controller.shared().isLoadingDetail);
    // A load puts fresh fields in place; the body binds to the new ones.
    for (TextFieldHolder* field : {&r.discountPercent, &r.amountFinal, &r.ppnField})
        connect(field, &TextFieldHolder::replaced, body_, [b = body_] { b->changed(); });
    v->addWidget(body_, 1);
}

// The calls are started and not awaited, so this returns before the data is there. The constructor
// and reloadOnReturnTo both use it.
void ProductOverviewProposalView::loadRecord(CrmController& c) {
    // The lead stages load as the engineer tab does.
    if (isBidStage(c.statusSub()())) {
        c.fetchBidList();
        c.fetchBidDetail(c.bids().bidId());
    } else {
        AssignedEngineerProposal::loadRecord(c);
    }
}

// A null `tabs` leaves the view without reloading. The connection has this view as its context and
// ends with it. Each call adds another connection, so calling twice would load twice per return.
void ProductOverviewProposalView::reloadOnReturnTo(qb::TabState* tabs, int index) {
    if (!tabs) return;
    connect(tabs, &qb::TabState::indexChanged, this, [this, index](int now) {
        if (now == index && c_) loadRecord(*c_);
    });
}

QWidget* ProductOverviewProposalView::body() const { return body_->content(); }

// The direct flag is decided first, so the stage matters only inside the chosen body. Null is
// returned only when the controller is gone.
QWidget* ProductOverviewProposalView::buildBody() {
    if (!c_) return nullptr;
    if (c_->isProductDirect()()) return directBody();
    return indirectBody();
}

// The checks run from most to least specific: products being changed, a stage without products, a
// record without costs, and last the full layout with its right column.
QWidget* ProductOverviewProposalView::indirectBody() {
    CrmController& c = *c_;
    const QString stage = c.statusSub()();
    const bool proposal = stage == u"Proposal";
    const bool revision = stage == u"Proposal Revision";
    // Only "Proposal" swaps to the loading text. The shop trip raises the same flag in "Proposal
    // Revision", where the current content stays in place.
    if (proposal && c.record().isChangingProducts()) {
        auto* loading = new QWidget;
        loading->setObjectName(QStringLiteral("productsChanging"));
        auto* lv = new QVBoxLayout(loading);
        lv->addWidget(new LoadingText, 0, Qt::AlignCenter);
        return loading;
    }
    // A stage outside the known ones gets an empty named widget, not null, so the body still has
    // content.
    if (!proposal && !revision && stage != u"Commission" && !isBidStage(stage)) {
        auto* none = new QWidget;
        none->setObjectName(QStringLiteral("productsNone"));
        return none;
    }
    // The lead in "Proposal" and "Commission", the bid in the bid stages.
    const RecordFigures record = proposal || stage == u"Commission" ? figuresOf(c.leadDetail()()) : figuresOf(c.bidDetail()());
    // With no costs yet, the choosing stages offer the shop. It is opened with false because no
    // products are being replaced, so the changing flag stays down. Other stages get the message
    // without a button.
    if (!record.hasCosts) {
        if (proposal || revision) return emptyState([this] { openShop(false); });
        return emptyState();
    }
    // Entries are listed from top to bottom and have no parent until productLayout places them.
    QList<QWidget*> right;
    if (proposal || revision) {
        right << darkButton(QStringLiteral("Change products"), "changeProductsButton", [this] { openShop(true); },
                            QStringLiteral("assets/icons/ic_pencil.svg"));
        // The role must equal "Administrator" exactly. Its signal is followed, so a role that
        // arrives late still brings the panel in.
        if (c.shared().userRole() == u"Administrator") right << discountPanel(revision);
    }
    // A missing quotation becomes an empty text, for which the print button is disabled.
    right << orderDetailPanel(record) << printQuatationButton(record.quotation.value_or(QString()));
    return productLayout(c, right);
}

// The panel passes no amount on submit: the field edits the record's discount text directly, and
// shopRoundTrip reads that same text for a bid.
QWidget* ProductOverviewProposalView::discountPanel(bool revision) {
    QPointer<CrmController> c = c_;
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("discountPanel"));
    // The selector limits the border to this box. A bare rule would also reach the child widgets,
    // and QLabel is itself a QFrame.
    box->setStyleSheet(
        QStringLiteral("QFrame#discountPanel{background:#FFFFFF;border:1px solid #ECECEC;border-radius:10px}"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(10);
    v->addWidget(heading(QStringLiteral("Discount"), "discountHeading"));
    auto* line = new QFrame;
    line->setFixedHeight(1);
    // Qt reads eight hex digits as alpha first: 1F is 31 of 255, so the line is black at about 12
    // percent.
    line->setStyleSheet(QStringLiteral("background:#1F000000;border:none"));
    v->addWidget(line);
    auto* field = new InputVeltaroText({.controller = c_->record().discountPercent.current(),
                                        .label = QStringLiteral("Discount"),
                                        .hideLabel = true,
                                        .hint = QStringLiteral("0"),
                                        .width = 0,
                                        .keyboardType = KeyboardType::Number,
                                        .maxLines = 1,
                                        .inputFormatters = {FilteringTextInputFormatter::digitsOnly(),
                                                            WholeMatchInputFormatter::percent()},
                                        .optional = true,
                                        .unitBox = true,
                                        .unitText = QStringLiteral("%"),
                                        .unitWidth = 50});
    field->setObjectName(QStringLiteral("discountPercentField"));
    v->addWidget(field);
    // `revision` is captured when the panel is built. That stays correct because a stage change
    // rebuilds the body and with it this button.
    v->addWidget(darkButton(QStringLiteral("Submit"), "discountSubmitButton", [c, revision] {
        if (!c) return;
        if (revision) c->fetchUpdateProposalRevisionCost();
        else c->fetchUpdateDiscountCost();
    }));
    return box;
}

// Shows the price in every stage, while the editable part appears only where products may be
// chosen.
QWidget* ProductOverviewProposalView::directBody() {
    CrmController& c = *c_;
    QPointer<CrmController> guard = c_;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("productDirectBody"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(30, 30, 30, 30);
    v->setSpacing(20);
    v->addWidget(finalPriceBox(QStringLiteral("Product Final (Inc. VAT)"), c.record().totalFinalPriceValue()));
    // The quotation button exists only while there are documents to show; a change of the list
    // rebuilds the page and adds or removes it.
    if (!c.documents().quatationList.isEmpty())
        v->addWidget(darkButton(QStringLiteral("Quotation"), "quotationButton",
                                [guard] { QuotationDialogs::showQuotations(guard); }));
    // The settings take the remaining height in the choosing stages. Elsewhere a stretch does,
    // keeping the price box at the top.
    if (isChoosingStage(c.statusSub()())) v->addWidget(settingProductFinal(), 1);
    else v->addStretch(1);
    return page;
}

QWidget* ProductOverviewProposalView::settingProductFinal() {
    CrmController& c = *c_;
    QPointer<CrmController> guard = c_;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settingProductFinal"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which is needed because the horizontal bar is
    // switched off and wider content could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    v->addWidget(heading(QStringLiteral("Setting Product Final"), "settingProductFinalHeading"));

    auto* fields = new QHBoxLayout;
    fields->setSpacing(20);
    auto* rp = new KitLabel(QStringLiteral("Rp."));
    rp->setObjectName(QStringLiteral("productFinalPrefix"));
    regular4.copyWith(KitColor::darkText).applyTo(rp);
    // Width 0 together with the stretch of 1 lets the amount take the space the 120 wide PPN field
    // leaves.
    auto* amount = new InputVeltaroText({.controller = c.record().amountFinal.current(),
                                         .label = QStringLiteral("Product Final"),
                                         .hint = QStringLiteral("0"),
                                         .width = 0,
                                         .keyboardType = KeyboardType::Number,
                                         .maxLines = 1,
                                         .inputFormatters = groupedDigits(),
                                         .prefix = rp,
                                         .optional = true});
    amount->setObjectName(QStringLiteral("productFinalField"));
    fields->addWidget(amount, 1);
    auto* ppn = new InputVeltaroText({.controller = c.record().ppnField.current(),
                                      .label = QStringLiteral("PPN"),
                                      .hint = QStringLiteral("0"),
                                      .width = 120,
                                      .keyboardType = KeyboardType::Number,
                                      .maxLines = 1,
                                      .inputFormatters = groupedDigits(),
                                      .optional = true,
                                      .unitBox = true,
                                      .unitText = QStringLiteral("%"),
                                      .unitWidth = 50});
    ppn->setObjectName(QStringLiteral("ppnField"));
    fields->addWidget(ppn, 0, Qt::AlignBottom);
    v->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    QWidget* upload = darkButton(QStringLiteral("Upload Quotation"), "uploadQuotationButton",
                                 [guard] { QuotationDialogs::showUpload(guard); });
    // A dark button fills the width by default; the fixed 200 lets the stretch push the two
    // buttons to opposite ends.
    upload->setFixedWidth(200);
    buttons->addWidget(upload);
    buttons->addStretch();
    // Makes the same request as switching the toggle to "Direct". The typed amount and PPN are not
    // passed along, since they already sit in the record's fields.
    QWidget* submit = darkButton(QStringLiteral("Submit Final Product"), "submitFinalProductButton", [guard] {
        if (guard) guard->fetchUpdateDirectProduct(QStringLiteral("Direct"));
    });
    submit->setFixedWidth(200);
    buttons->addWidget(submit);
    v->addLayout(buttons);
    v->addStretch();
    // The scroll area takes ownership of the content. Its layout has to be set before this call,
    // or the content would not show.
    scroll->setWidget(content);
    return scroll;
}

// The returned task is dropped, which does not stop the coroutine: it starts at once and keeps its
// own copy of the guarded pointer, so closing this view during the shop visit is allowed for.
void ProductOverviewProposalView::openShop(bool changingProducts) {
    if (c_) shopRoundTrip(c_, changingProducts);
}
