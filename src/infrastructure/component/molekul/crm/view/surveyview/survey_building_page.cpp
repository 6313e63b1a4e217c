/*
 * Draws the building page from the host's values and runs what its cards and its pencil start. A
 * card's tap sets the category on the host, loads what that category needs and pushes the category
 * page; where a load is awaited, a record ticket taken beforehand decides whether the page still
 * opens. Host changes redraw the whole body, after which the card heights are worked out again, as
 * they are on a resize. The pencil leads to the edit dialog and from there to the removal
 * question, and these close by their own route ids.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/survey_building_page.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/removal_question.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/card_category.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_edits.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/own_record_survey_host.h"
#include "presentation/crm/controllers/survey_work.h"
#include "platform/alerts.h"

#include <QCoroTask>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace surveybuilding {

namespace {

void push(BuildingReportHost* host, const PageFactory& page) {
    // Without a factory nothing is pushed, though the category is already set and its load already
    // done.
    if (!page) return;
    // The label of the stage as it is now, not when the card was drawn.
    const QString label = crmopen::stageTitle(host->statusSub()());
    // The host is checked again when the navigator calls the builder; if it is gone, the builder
    // returns null instead of calling the page factory.
    QPointer<QObject> alive(host->hostObject());
    qb::Navigator::instance().pushPage([alive, page, label]() -> QWidget* { return alive ? page(label) : nullptr; });
}

// The user's choice of a category, on the record open now; each page belongs to that record.
QCoro::Task<> others(BuildingReportHost* host, PageFactory page) {
    // Taken before the await, so it stands for the record on which the user tapped. If that record
    // is no longer the open one when the load returns, no page is pushed over the new one.
    const qb::RecordTicket life = host->surveyTicket();
    host->chooseCategory(QStringLiteral("Others"));
    co_await host->fetchLeadBuildingDetailOther();
    if (!life.lives()) co_return;
    push(host, page);
}

// The factory is taken by value because the coroutine goes on after the tap handler has returned;
// a reference could dangle after the first suspension.
QCoro::Task<> calculation(BuildingReportHost* host, PageFactory page) {
    const qb::RecordTicket life = host->surveyTicket();
    host->chooseCategory(QStringLiteral("Calculation"));
    co_await host->fetchLeadBuildingDetailCalculation();
    if (!life.lives()) co_return;
    // The totals summed anew: a roof value that is no number ends the sum there; the page opens
    // with what was summed.
    host->calculateTotal();
    // Left before the push, so a page that reads `isEdit` while it is being built starts in read
    // mode, even if an earlier visit ended in edit mode.
    host->isEdit() = false;
    push(host, page);
}

}  // namespace

// Nothing is awaited here: the category is set first, then the page is pushed in the same call.
void openPictures(BuildingReportHost& host, const QString& category, PageFactory page) {
    host.chooseCategory(category);
    push(&host, page);
}

// The returned task is dropped, so the tap handler goes on as soon as the load suspends.
void openOthers(BuildingReportHost& host, PageFactory page) { others(&host, std::move(page)); }

void openCalculation(BuildingReportHost& host, PageFactory page) { calculation(&host, std::move(page)); }

}  // namespace surveybuilding

namespace {

// The ratio of a card's width to its height at a window width.
double cardShape(int windowWidth) {
    // The bounds are exclusive: a window 1560 wide gives 5 and one of 1561 gives 6. A larger ratio
    // makes a flatter card.
    if (windowWidth > 1560) return 6;
    if (windowWidth > 1150) return 5;
    return 4;
}

// Used both as the grid's spacing and in the width sum of `arrangeCards`; the two have to agree or
// the heights no longer fit the ratio.
constexpr int kCardGap = 16;

}  // namespace

// The frame comes first because it supplies `bodyBox_`, into which the closing `rebuild()` puts
// the first drawing.
SurveyBuildingPage::SurveyBuildingPage(const QString& objectName, BuildingReportHost& host, const QString& title,
                                       Variant variant, Pages pages, QWidget* parent)
    : QWidget(parent), host_(host), hostObject_(host.hostObject()), variant_(variant), pages_(std::move(pages)) {
    setObjectName(objectName);
    bodyBox_ = buildingband::pageFrame(this, headerTitle(title, variant), &appBar_);
    // `host_` is a plain reference and cannot tell whether the host still exists; `hostObject_`
    // can, so it is asked before a redraw reads the host.
    const auto redraw = [this] {
        if (hostObject_) rebuild();
    };
    buildingband::onBandChange(host, this, redraw);
    host.outsideValue().listen(this, redraw);
    host.insideValue().listen(this, redraw);
    host.electricalValue().listen(this, redraw);
    host.othersValue().listen(this, redraw);
    host.calculationValue().listen(this, redraw);
    rebuild();
}

QString SurveyBuildingPage::headerTitle(const QString& title, Variant variant) {
    if (variant == Variant::Report && title.isEmpty()) return QStringLiteral("Survey Result");
    return title + QStringLiteral(" / Survey Result");
}

QString SurveyBuildingPage::appBarTitle() const { return appBar_ ? appBar_->titleLabel()->text() : QString(); }

// Looked up in the current body, so pointers from an earlier call belong to a drawing that a
// redraw has since replaced.
QList<CardCategory*> SurveyBuildingPage::cards() const {
    return body_ ? body_->findChildren<CardCategory*>() : QList<CardCategory*>{};
}

QWidget* SurveyBuildingPage::pencil() const {
    return body_ ? body_->findChild<QWidget*>(QStringLiteral("buildingEditPencil")) : nullptr;
}

bool SurveyBuildingPage::mayEdit(BuildingReportHost& host) {
    if (!host.buildingEdits() || host.statusSub()() != u"Survey") return false;
    // An absent creator becomes an empty string and is refused below. Otherwise it would equal an
    // empty `idCreated` and the pencil would show for a building with no known creator.
    const QString creator = host.buildingDetail()().createdBy.value_or(QString());
    return !creator.isEmpty() && creator == host.idCreated()();
}

// Makes the whole body anew from the host's present values instead of updating single widgets, so
// pencil, name and percentages come from the same moment.
void SurveyBuildingPage::rebuild() {
    QWidget* inner = nullptr;
    QVBoxLayout* v = buildingband::bodyColumn(
        host_, variant_ == Variant::Editable ? buildingband::RecordRule::Editable : buildingband::RecordRule::Report, inner);
    QHBoxLayout* row = buildingband::nameRow(host_, "buildingName");
    if (mayEdit(host_)) {
        auto* pencil = new QToolButton;
        pencil->setObjectName(QStringLiteral("buildingEditPencil"));
        pencil->setAutoRaise(true);
        pencil->setCursor(Qt::PointingHandCursor);
        pencil->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_pencil.svg"), 18, std::nullopt, 2.0)));
        pencil->setIconSize(QSize(18, 18));
        BuildingReportHost* h = &host_;
        QPointer<QObject> guard = hostObject_;
        // The page is the connection's context, so the handler ends with it, while `guard` covers
        // a host that goes first. The route id is read at the click, when this page is the current
        // one, and lets a later removal close this page.
        connect(pencil, &QToolButton::clicked, this, [h, guard] {
            if (guard) showEdit(*h, qb::Navigator::instance().currentPageRouteId());
        });
        row->addWidget(pencil);
    }
    v->addLayout(row);
    v->addWidget(buildingband::divider());

    auto* gridBox = new QWidget;
    gridBox->setObjectName(QStringLiteral("buildingCategoryGrid"));
    auto* grid = new QGridLayout(gridBox);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(kCardGap);
    grid->setVerticalSpacing(kCardGap);
    BuildingReportHost* h = &host_;
    const Pages pages = pages_;
    // Builds the tap of a picture category. The copies of `pages` and `category` live in the
    // handler, which outlasts this function.
    const auto pictures = [h, pages](const QString& category) {
        return [h, pages, category] {
            // The reload is started before the page is pushed and is not waited for; the variant
            // that sets no `reloadBuilding` skips it.
            if (pages.reloadBuilding) pages.reloadBuilding();
            surveybuilding::openPictures(*h, category, pages.pictures);
        };
    };
    // The order of the entries is the order of the cards. The percentages are read here once,
    // which is why the constructor listens to these five values.
    const struct {
        const char* title;
        double value;
        std::function<void()> tap;
    } entries[] = {
        {"Outside", host_.outsideValue()(), pictures(QStringLiteral("Outside"))},
        {"Inside", host_.insideValue()(), pictures(QStringLiteral("Inside"))},
        {"Electrical", host_.electricalValue()(), pictures(QStringLiteral("Electrical"))},
        {"Others", host_.othersValue()(), [h, pages] { surveybuilding::openOthers(*h, pages.others); }},
        {"Calculation", host_.calculationValue()(), [h, pages] { surveybuilding::openCalculation(*h, pages.calculation); }},
    };
    int i = 0;
    for (const auto& e : entries) {
        auto* card = new CardCategory(e.tap, QString::fromLatin1(e.title), CardCategory::percentText(e.value));
        // Three cards to a row: entry 2, "Electrical", lands in row 0, column 2, and entry 3,
        // "Others", starts row 1 at column 0.
        grid->addWidget(card, i / 3, i % 3);
        ++i;
    }
    // Equal stretch gives the columns equal widths, although the second row has just two cards;
    // `arrangeCards` counts on a third each.
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    v->addWidget(gridBox);
    v->addStretch(1);
    // The swap has to come before `arrangeCards`, which looks for the grid inside `body_` and
    // would otherwise size the old cards.
    buildingband::replaceBody(body_, bodyBox_, inner, QStringLiteral("buildingPageCard"));
    arrangeCards();
}

// Sets the card heights from the column width, since the grid itself keeps no ratio. Without a
// body or a grid there is nothing to size and it returns.
void SurveyBuildingPage::arrangeCards() {
    if (!body_) return;
    auto* gridBox = body_->findChild<QWidget*>(QStringLiteral("buildingCategoryGrid"));
    if (!gridBox) return;
    const QMargins m = gridBox->layout()->contentsMargins();
    // The box is as wide as the page card's inside; before the first layout, as the page.
    const int width = gridBox->width() > 0 ? gridBox->width() : this->width() - 40;
    // With a grid 1000 wide, the margins take 32 and the two gaps 32, which leaves 936, or 312 a
    // card. In a window 1200 wide the ratio is 5, so the height is 62 after rounding down. The
    // lower bound of 0 covers a box narrower than its margins and gaps.
    const int cardWidth = std::max(0, (width - m.left() - m.right() - 2 * kCardGap) / 3);
    const QWidget* top = window();
    const int height = int(cardWidth / cardShape(top ? top->width() : width));
    // Never lower than the card's own content (ring, margins and shadow), so the ring stays inside.
    for (CardCategory* card : gridBox->findChildren<CardCategory*>())
        card->setFixedHeight(std::max(height, card->minimumSizeHint().height()));
}

// A new width changes the cards' width and may also move the window into another ratio step.
void SurveyBuildingPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    arrangeCards();
}

namespace surveybuilding {
QCoro::Task<> removeAwaited(qb::RecordTicket life, OwnRecordSurveyHost* host, int pageRoute) {
    const surveywork::Outcome outcome = co_await host->removeOpenBuilding();  // unguarded: the removal's own outcome
    // A refusal is reported before the ticket is looked at, so the user hears of it even when
    // another record has been opened meanwhile.
    if (!outcome.taken) {
        qb::Alerts::instance().failed(outcome.message.isEmpty() ? QStringLiteral("An unknown network error has occurred")
                                                                : outcome.message);
        co_return;
    }
    // The page is its record's: it closes only while that record is still the open one.
    if (!life.lives()) co_return;
    qb::Navigator::instance().popRoute(pageRoute);
}
}  // namespace surveybuilding

// Opens the rename dialog and returns without waiting. The handlers hold the host and its edits as
// plain pointers and look at `guard` before using them.
int SurveyBuildingPage::showEdit(BuildingReportHost& host, int pageRoute) {
    BuildingEdits* edits = host.buildingEdits();
    if (!edits) return 0;
    QPointer<QObject> guard = host.hostObject();
    BuildingReportHost* h = &host;
    // A fresh field holding the building's current name.
    edits->buildingName().renew();
    // The text goes into the renewed controller before the input is built on it, so the dialog
    // opens with the current name, or empty when the record has none.
    edits->buildingName().current()->setText(host.buildingDetail()().name.value_or(QString()));
    auto* field = new InputVeltaroText({.controller = edits->buildingName().current(),
                                        .label = QStringLiteral("Building Name"),
                                        .hint = QStringLiteral("e.g. Building 1"),
                                        .width = 400});
    field->setObjectName(QStringLiteral("buildingEditName"));
    auto route = std::make_shared<int>(0);
    // The edit dialog stays open under the question. Its route id is read at the press, when
    // `route` has been filled, so that a confirmed removal can close this dialog too.
    auto* remove = new TextButtonVeltaro({.text = QStringLiteral("Remove Building"),
                                          .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                          .onPressed = [h, guard, route, pageRoute] {
                                              if (guard) showRemove(*h, *route, pageRoute);
                                          },
                                          .icon = QStringLiteral("assets/icons/ic_delete.svg"),
                                          .iconWidth = 18,
                                          .iconOwnColors = true});
    remove->setObjectName(QStringLiteral("buildingEditRemove"));
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Edit Building");
    o.column = field;
    o.columnBeforeButton = remove;
    // The two slots are used crosswise: the confirm slot carries "Cancel" and the cancel slot
    // carries "Save". Text and handler have to be moved together, or the button reading "Cancel"
    // would send the rename.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Save");
    // The dialog closes first and regardless of the host; just the request depends on the host
    // still being there.
    o.onCancel = [route, guard, edits] {
        qb::Navigator::instance().popRoute(*route);
        // Sent as typed, an empty name too; not awaited.
        if (guard) edits->fetchLeadBuildingDetailEdit();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

// Asks before a removal, with the building's name as it is now. As in `showEdit`, 0 means that no
// dialog was opened.
int SurveyBuildingPage::showRemove(BuildingReportHost& host, int editRoute, int pageRoute) {
    BuildingEdits* edits = host.buildingEdits();
    if (!edits) return 0;
    QPointer<QObject> guard = host.hostObject();
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Alert!");
    o.centerTitleHeading = true;
    o.column = removalQuestion(QStringLiteral("buildingRemove"), QStringLiteral("Are you sure to remove this building?"),
                               {{host.buildingDetail()().name.value_or(QString()), QStringLiteral("buildingRemoveName")}});
    o.stringConfirm = QStringLiteral("Remove Building");
    // The host's type picks one of two confirm handlers: this one leaves the page open until the
    // reply is known, the other closes it straight away.
    if (auto* own = dynamic_cast<OwnRecordSurveyHost*>(&host)) {
        // The page waits for the outcome and closes only when the server took the removal.
        BuildingReportHost* h = &host;
        // The ticket is taken at the press, not when the question opened, and both dialogs close
        // before the request starts. `own` and `h` are the same host seen through two types, so
        // one guard covers both.
        o.onConfirm = [route, editRoute, pageRoute, guard, own, h] {
            auto& nav = qb::Navigator::instance();
            nav.popRoute(*route);
            nav.popRoute(editRoute);
            if (guard) surveybuilding::removeAwaited(h->surveyTicket(), own, pageRoute);
        };
    } else
    o.onConfirm = [route, editRoute, pageRoute, guard, edits] {
        auto& nav = qb::Navigator::instance();
        // The question, the edit dialog and the building page, each by its own route.
        nav.popRoute(*route);
        nav.popRoute(editRoute);
        nav.popRoute(pageRoute);
        // Sent after the routes are closed and not awaited, so the outcome cannot keep this page
        // open.
        if (guard) edits->fetchLeadBuildingDetailDelete();
    };
    o.stringCancel = QStringLiteral("Cancel");
    // Closes the question alone; the edit dialog beneath stays, with what was typed in it.
    o.onCancel = [route] { qb::Navigator::instance().popRoute(*route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}
