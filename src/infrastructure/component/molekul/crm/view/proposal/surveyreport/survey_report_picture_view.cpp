/*
 * Fills the tab from two host lists, contacts above and buildings below, each with a rebuild
 * method that clears its layout and makes the widgets anew. Showing the tab starts both loads; a
 * change of a list runs its rebuild, and a change of stage runs both, because writesInSurvey()
 * decides there which add and edit controls are offered. A tap on a building runs openBuilding(),
 * which loads detail and then value on the host before pushing the page. Callbacks hold a QPointer
 * to the host's object and test it before using the raw host or writes pointer.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_picture_view.h"

#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/loading/progress_ring.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_person_engineer_box.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_report_view.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/survey_report_host.h"
#include "presentation/crm/controllers/survey_report_writes.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A card that reports a click anywhere on it.
class TapCard : public QWidget {
public:
    std::function<void()> onTap;
    using QWidget::QWidget;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The tap counts on release, and only if the pointer is still inside: a press that is
        // dragged off the card is dropped. The last test matters because calling an empty
        // std::function throws.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap) onTap();
    }
};

// Shared by the empty state and the row above the list, which differ in size and object name. The
// owner must be an object whose life covers the writes: the press handler keeps only a raw pointer
// to them and relies on the guard to tell whether it can still be used.
QWidget* reportAddBuildingButton(SurveyReportWrites& writes, QObject* owner, qreal width, qreal height, const char* name) {
    QPointer<QObject> guard = owner;
    SurveyReportWrites* w = &writes;
    auto* b = new ElevatedVeltaroButton({.text = QStringLiteral("Add Building"),
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::brandRed,
                                         .onPressed = [guard, w] {
                                             if (guard) SurveyReportPictureView::showAddBuilding(*w, guard);
                                         },
                                         .shape = 10,
                                         .width = width,
                                         .height = height,
                                         .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                         .iconWidth = 20});
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

SurveyReportPictureView::SurveyReportPictureView(SurveyReportHost& host, QWidget* parent)
    : QWidget(parent), host_(host), guard_(host.hostObject()) {
    setObjectName(QStringLiteral("SurveyReportPictureView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 12, 0, 0);
    v->setSpacing(16);

    // The engineering contacts: a dark title band over a grey body as tall as the list needs.
    auto* contacts = new QWidget;
    auto* cv = new QVBoxLayout(contacts);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(0);
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("surveyReportContactBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setFixedHeight(50);
    band->setStyleSheet(QStringLiteral("#surveyReportContactBand{background:%1;border-top-left-radius:10px;"
                                       "border-top-right-radius:10px}")
                            .arg(KitColor::argb(KitColor::darkText).name()));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 0, 8, 0);
    auto* title = new KitLabel(QStringLiteral("Contact Person Engineering"));
    title->setObjectName(QStringLiteral("surveyReportContactTitle"));
    headingB4.copyWith(KitColor::white).applyTo(title);
    bandRow->addWidget(title, 1);
    addContact_ = new QToolButton;
    addContact_->setObjectName(QStringLiteral("surveyReportContactAdd"));
    addContact_->setAutoRaise(true);
    addContact_->setCursor(Qt::PointingHandCursor);
    addContact_->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_addengginer.svg"), 24, std::nullopt, 2.0)));
    addContact_->setIconSize(QSize(24, 24));
    connect(addContact_, &QToolButton::clicked, this, [this] {
        // Stage and writes are asked for at the click and not taken from the last rebuild. A
        // destroyed host gives null here without being touched, and then no dialog opens.
        if (SurveyReportWrites* w = guard_ ? writesInSurvey(host_) : nullptr)
            ContactPersonEngineerBox::showAdd(*w, guard_, ContactPersonEngineerBox::reportLook());
    });
    bandRow->addWidget(addContact_);
    cv->addWidget(band);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("surveyReportContactBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    // One arg() call fills both %1 places. The scroll area and its content get the grey as well,
    // so that they do not show a background of their own over the body.
    body->setStyleSheet(QStringLiteral("#surveyReportContactBody{background:%1;border-bottom-left-radius:10px;"
                                       "border-bottom-right-radius:10px}"
                                       "#surveyReportContactScroll,#surveyReportContactList{background:%1}")
                            .arg(KitColor::argb(KitColor::lightGrey).name()));
    auto* bv = new QVBoxLayout(body);
    bv->setContentsMargins(10, 6, 10, 2);
    bv->setSpacing(0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("surveyReportContactScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("surveyReportContactList"));
    contactsList_ = new QVBoxLayout(content);
    contactsList_->setContentsMargins(0, 0, 0, 0);
    contactsList_->setSpacing(8);
    scroll->setWidget(content);
    bv->addWidget(scroll, 1);
    more_ = new KitLabel;
    more_->setObjectName(QStringLiteral("surveyReportContactMore"));
    more_->setAlignment(Qt::AlignCenter);
    bv->addWidget(more_);
    contactsBody_ = body;
    cv->addWidget(body);
    v->addWidget(new CardVeltaro({.child = contacts, .radius = 10, .blurRadius = 6, .border = false}));

    auto* buildings = new QWidget;
    buildings->setObjectName(QStringLiteral("surveyReportBuildings"));
    buildings_ = new QVBoxLayout(buildings);
    buildings_->setContentsMargins(0, 0, 0, 0);
    v->addWidget(buildings, 1);

    const auto contactsAgain = [this] { rebuildContacts(); };
    const auto buildingsAgain = [this] { rebuildBuildings(); };
    // The stage is listened to for both parts, since it decides the contact controls, the Add
    // Building button and the progress texts. The two direct calls after the listeners make the
    // first content, so the tab is filled even if nothing changes later.
    host.contactPersonEngineerList().listen(this, contactsAgain);
    host.buildingList().listen(this, buildingsAgain);
    host.statusSub().listen(this, contactsAgain);
    host.statusSub().listen(this, buildingsAgain);
    rebuildContacts();
    rebuildBuildings();
}

// Null stands for read-only, whichever condition fails, so callers need a single test. The result
// holds for the present stage only; a stage change rebuilds both parts, which replaces the
// controls made with an earlier pointer.
SurveyReportWrites* SurveyReportPictureView::writesInSurvey(SurveyReportHost& host) {
    return host.statusSub()() == u"Survey" ? host.surveyWrites() : nullptr;
}

int SurveyReportPictureView::contactsHeight(qsizetype count) {
    // Two contacts and ten give the same height, so a longer list scrolls inside the body and does
    // not push the buildings down.
    return count == 0 ? 70 : count == 1 ? 120 : 190;
}

// The stage wins over the row: with a progress of 40, stage "Survey" gives "40%" and another stage
// gives "100%".
QString SurveyReportPictureView::progressText(const crm::building_list::Datum& row, const QString& stage) {
    if (stage != u"Survey") return QStringLiteral("100%");
    // A row without a progress shows 0.
    return QString::number(row.progressBuildings.value_or(0)) + u'%';
}

void SurveyReportPictureView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A shown tab is a new build of it; a window coming back from the system is not.
    if (e->spontaneous() || !guard_) return;
    // Neither load is awaited. Their results reach the view through the list listeners set in the
    // constructor.
    host_.fetchLeadBuildingList();
    host_.fetchLeadContactPersonEngineerList();
}

void SurveyReportPictureView::rebuildContacts() {
    // Leaving before the clear keeps the last content on screen when the host's object is gone;
    // the code below reads the host.
    if (!guard_) return;
    gridparts::clearLayout(contactsList_);
    SurveyReportWrites* writes = writesInSurvey(host_);
    // The add button sits in the band and outlives the rebuilds, so it is shown or hidden here;
    // the edit buttons are made anew with their cards.
    addContact_->setVisible(writes != nullptr);
    const auto& rows = host_.contactPersonEngineerList()();
    contactsBody_->setFixedHeight(contactsHeight(rows.size()));
    more_->setVisible(!rows.isEmpty());
    ContactPersonEngineerBox::showMoreArrow(more_, rows.size());
    if (rows.isEmpty()) {
        contactsList_->addWidget(ContactPersonEngineerBox::emptyBlock(0));
        return;
    }
    QPointer<QObject> guard = guard_;
    for (const auto& row : rows) {
        QToolButton* edit = nullptr;
        if (writes) {
            edit = ContactPersonEngineerBox::editButton();
            // The button is also the context object, so the connection ends when the button is
            // deleted. The row is copied into the handler, since the loop's reference must not be
            // used after the list changes.
            connect(edit, &QToolButton::clicked, edit, [guard, writes, row] {
                if (guard) ContactPersonEngineerBox::showEdit(*writes, guard, row, ContactPersonEngineerBox::reportLook());
            });
        }
        contactsList_->addWidget(ContactPersonEngineerBox::contactCard(row, edit));
    }
    contactsList_->addStretch();
}

void SurveyReportPictureView::rebuildBuildings() {
    if (!guard_) return;
    gridparts::clearLayout(buildings_);
    // Decides the Add Building button in both branches: with null the empty state gets no extra
    // widget, and the row above the list holds only the search field.
    SurveyReportWrites* writes = writesInSurvey(host_);
    const auto& rows = host_.buildingList()();
    if (rows.isEmpty()) {
        auto* blank = new ScreenBlank({.title = QStringLiteral("There are no building to survey yet"),
                                       .desc = QStringLiteral("Please add building to survey"),
                                       .icon = QStringLiteral("assets/icons/ic_not_building.svg"),
                                       .iconWidth = 150,
                                       .extra = writes ? reportAddBuildingButton(*writes, guard_, 200, 40, "surveyReportAddBuildingEmpty")
                                                       : nullptr});
        blank->setObjectName(QStringLiteral("surveyReportBuildingBlank"));
        buildings_->addWidget(blank, 1);
        return;
    }
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(16, 16, 16, 8);
    v->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    // The search field holds the host's text; the list shows every building whatever it says.
    auto* search = new InputVeltaroSufix(
        {.controller = host_.searchBuilding().current(), .hint = QStringLiteral("Search"), .height = 48, .width = 300});
    search->setObjectName(QStringLiteral("surveyReportBuildingSearch"));
    top->addWidget(search);
    top->addStretch();
    if (writes) top->addWidget(reportAddBuildingButton(*writes, guard_, 150, 48, "surveyReportAddBuilding"));
    v->addLayout(top);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("surveyReportBuildingScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(2, 2, 2, 2);
    list->setSpacing(10);
    // Read once before the loop, so all rings of one build agree on the stage; the stage listener
    // rebuilds the list when it changes.
    const QString stage = host_.statusSub()();
    SurveyReportHost* host = &host_;
    QPointer<QObject> guard = guard_;
    for (const auto& row : rows) {
        auto* card = new TapCard;
        card->setObjectName(QStringLiteral("surveyReportBuildingTap"));
        card->setFixedHeight(70);
        card->setCursor(Qt::PointingHandCursor);
        auto* h = new QHBoxLayout(card);
        h->setContentsMargins(16, 6, 16, 6);
        auto* name = new KitLabel(row.name.value_or(QString()));
        name->setObjectName(QStringLiteral("surveyReportBuildingName"));
        headingSemi3.copyWith(KitColor::darkText).applyTo(name);
        h->addWidget(name, 1);
        // Full in every stage; only the text says how far the survey is.
        auto* ring = new ProgressRing(54, 5);
        ring->setObjectName(QStringLiteral("surveyReportBuildingRing"));
        ring->setValue(1.0);
        ring->setText(progressText(row, stage));
        h->addWidget(ring);
        const QString id = row.id.value_or(QString());
        // The handler copies the id and the host pointer, and refers neither to the card nor to
        // this view. The returned task is dropped: a QCoro task starts running at the call and
        // goes on without being held.
        card->onTap = [host, guard, id] {
            if (guard) openBuilding(*host, id);
        };
        auto* framed = new CardVeltaro({.child = card, .radius = 8, .blurRadius = 4});
        framed->setObjectName(QStringLiteral("surveyReportBuildingCard"));
        framed->setProperty("buildingId", id);
        list->addWidget(framed);
    }
    list->addStretch();
    scroll->setWidget(content);
    v->addWidget(scroll, 1);
    buildings_->addWidget(new CardVeltaro({.child = inner, .radius = 10, .blurRadius = 6, .border = false}), 1);
}

// Uses no member of the view, so an opening goes on when the tab is closed or rebuilt during a
// load. After each wait the ticket is tested before the host is used again. The id is taken by
// value, so the coroutine frame has its own copy.
QCoro::Task<> SurveyReportPictureView::openBuilding(SurveyReportHost& host, QString buildingId) {
    QPointer<QObject> guard = host.hostObject();
    if (!guard) co_return;
    // Every record controller that hosts the report hosts its building pages too.
    auto* building = dynamic_cast<BuildingReportHost*>(&host);
    if (!building) co_return;
    // The record the building belongs to: its page opens only while that record is open.
    const qb::RecordTicket life = building->surveyTicket();
    // Nothing of the building open before shows under this one's name, even when its loads fail.
    const int opening = host.beginBuildingOpening(buildingId);
    // The opening number taken above goes back to the host after this wait. If building A is
    // tapped, and then B while A's detail is loading, A's number is no longer the latest and A
    // stops before its value load.
    co_await host.fetchLeadBuildingDetail();
    // Another building tapped meanwhile: that one opens.
    if (!life.lives() || !host.isLatestBuildingOpening(opening)) co_return;
    co_await host.fetchLeadBuildingValue();
    if (!life.lives()) co_return;
    // A failed load still opens the page, with what the host holds.
    const QString title = crmopen::stageTitle(host.statusSub()());
    qb::Navigator::instance().pushPage(
        [building, guard, title]() -> QWidget* {
            // The factory tests the host when it runs, not when it is handed over, and gives null
            // in place of a page if the host is gone by then. The title was taken beforehand, so a
            // later stage change does not alter it.
            return guard ? new SurveyPictureDetailReportView(*building, title) : nullptr;
        },
        QStringLiteral("SurveyPictureDetailReportView"));
}

int SurveyReportPictureView::showAddBuilding(SurveyReportWrites& writes, QObject* owner) {
    QPointer<QObject> guard = owner;
    SurveyReportWrites* w = &writes;
    // Renewing must come before current() is read below; the other way round the field would hold
    // the controller from before the renewal.
    w->buildingName().renew();
    auto* field = new InputVeltaroText({.controller = w->buildingName().current(),
                                        .label = QStringLiteral("Building Name"),
                                        .hint = QStringLiteral("e.g. Building 1"),
                                        .width = 400,
                                        .optional = true});
    field->setObjectName(QStringLiteral("surveyReportBuildingNameField"));
    // The dialog's id is known only after it has been opened, but both callbacks need it. They
    // share this number, 0 until confirmationDialog returns, and read it when pressed.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Add Building");
    o.column = field;
    // The dialog's two slots are used crosswise: its confirm button carries "Cancel" and just
    // closes, its cancel button carries "Save" and does the write.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, guard, w] {
        // The dialog closes first, without waiting for the write. The write takes no arguments:
        // the typed name is in the controller of buildingName(), which the field was given.
        qb::Navigator::instance().popRoute(*route);
        if (guard) w->fetchLeadBuildingListAdd();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}
