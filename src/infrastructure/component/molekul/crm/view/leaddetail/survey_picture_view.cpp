/*
 * Shows the buildings of a survey from a host's state and refreshes them as that state changes.
 * The constructor lays out the frame once; a change of building list or stage then refills only
 * the lower card through rebuild(), while typing in the search just shows or hides cards already
 * built. The host is a raw pointer kept beside a QPointer to its QObject, which rebuild(),
 * filter() and showEvent() test first. Adding a building runs through a dialog and the host's
 * write interface, opening one through the callback in the options.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/survey_picture_view.h"

#include "datalayers/models/crm/building_list.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/loading/progress_ring.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_person_engineer_box.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_view.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_report_host.h"
#include "presentation/crm/controllers/survey_report_writes.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A building's card: a tap anywhere on it opens the building.
class BuildingCard : public QWidget {
public:
    explicit BuildingCard(std::function<void()> onTap) : onTap_(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    // A tap is a left-button release inside the card, so a press that is dragged off the card
    // before letting go opens nothing.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// The host travels as a raw pointer, so the guard is tested at the moment of the tap, before the
// host is dereferenced.
QWidget* addBuildingButton(QPointer<QObject> guard, SurveyReportHost* host, bool anyStage, const char* name) {
    return gridparts::addButton(
        QStringLiteral("Add Building"),
        [guard, host, anyStage] {
            if (guard) SurveyPictureView::showAddBuilding(*host, anyStage);
        },
        200, 44, name);
}

}  // namespace

// The controller itself acts as the host. The options not named here keep their defaults, so
// addOutsideSurvey is false and "Add Building" needs the stage "Survey".
SurveyPictureView::SurveyPictureView(CrmController* controller, QWidget* parent)
    : SurveyPictureView(static_cast<SurveyReportHost*>(controller),
                        {.open = [c = QPointer<CrmController>(controller)](const QString& id) { openBuilding(c, id); }},
                        parent) {}

SurveyPictureView::SurveyPictureView(SurveyReportHost* host, Options options, QWidget* parent)
    : QWidget(parent), host_(host), hostObject_(host ? host->hostObject() : nullptr), options_(std::move(options)) {
    setObjectName(QStringLiteral("SurveyPictureView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("surveyPictureScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(14);
    // The rules come from options_, because the options parameter has already been moved from.
    column->addWidget(new ContactPersonEngineerBox(host, options_.contacts));
    auto* buildings = new QWidget;
    buildings->setObjectName(QStringLiteral("surveyBuildings"));
    body_ = new QVBoxLayout(buildings);
    body_->setContentsMargins(14, 14, 14, 14);
    body_->setSpacing(10);
    column->addWidget(new CardVeltaro({.child = buildings, .radius = 10, .blurRadius = 6, .border = false}));
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);

    // Without a host object there is nothing to listen to, and the lower card stays empty.
    if (!hostObject_) return;
    // Both sources need the full rebuild: the list supplies the cards, and the stage decides the
    // ring values and whether the add button shows.
    const auto again = [this] { rebuild(); };
    host->buildingList().listen(this, again);
    host->statusSub().listen(this, again);
    rebuild();
}

// Without addOutsideSurvey only the stage counts and hasBuildings is ignored. With it, "Draft"
// without buildings gives false, "Draft" with one building gives true, and "Survey" gives true
// either way.
bool SurveyPictureView::offersAdd(const QString& stage, bool hasBuildings, bool addOutsideSurvey) {
    if (!addOutsideSurvey) return stage == u"Survey";
    return hasBuildings || stage != u"Draft";
}

void SurveyPictureView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Leaving them out limits the reload to shows made by the program itself.
    if (!e->spontaneous() && hostObject_) host_->fetchLeadBuildingList();
}

// Past "Draft" and "Survey" the ring is full whatever the row says. Within them the progress is
// held to 0 to 100 before the division: 45 gives 0.45, and 130 gives 1.0.
qreal SurveyPictureView::ringValue(const crm::building_list::Datum& row, const QString& stage) {
    if (stage != u"Survey" && stage != u"Draft") return 1.0;
    // A row without a progress counts as 0 %.
    return qBound(0, int(row.progressBuildings.value_or(0)), 100) / 100.0;
}

QString SurveyPictureView::ringText(const crm::building_list::Datum& row, const QString& stage) {
    if (stage != u"Survey" && stage != u"Draft") return QStringLiteral("100%");
    return QString::number(row.progressBuildings.value_or(0)) + u'%';
}

void SurveyPictureView::rebuild() {
    if (!hostObject_) return;
    SurveyReportHost* h = host_;
    gridparts::clearLayout(body_);
    // These pointers belong to the widgets just cleared, so the list must be emptied with the
    // layout or filter() would walk stale cards.
    cards_.clear();
    QPointer<QObject> guard = hostObject_;
    const QString stage = h->statusSub()();
    const auto& rows = h->buildingList()();
    const bool anyStage = options_.addOutsideSurvey;
    // The button needs both a host that can write and a stage that allows adding; the result
    // serves the empty state and the top row alike.
    const bool adds = h->surveyWrites() && offersAdd(stage, !rows.isEmpty(), anyStage);
    if (rows.isEmpty()) {
        auto* blank = new ScreenBlank({.title = QStringLiteral("There are no building to survey yet"),
                                       .desc = QStringLiteral("Please add building to survey"),
                                       .icon = QStringLiteral("assets/icons/ic_not_building.svg"),
                                       .iconWidth = 180,
                                       .extra = adds ? addBuildingButton(guard, h, anyStage, "addBuildingEmpty") : nullptr});
        blank->setObjectName(QStringLiteral("surveyBuildingsBlank"));
        blank->setMinimumHeight(340);
        body_->addWidget(blank);
        // The empty state has no search field, and cards_ is empty, so a filter() pass is not
        // needed.
        return;
    }
    // A row widget, not a nested layout, so the next rebuild takes it away whole.
    auto* topRow = new QWidget;
    topRow->setObjectName(QStringLiteral("surveyBuildingsTop"));
    auto* top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 0, 0);
    TextEditingController* searchField = h->searchBuilding().current();
    auto* search = new InputVeltaroSufix({.controller = searchField, .hint = QStringLiteral("Search"), .height = 44, .width = 300});
    search->setObjectName(QStringLiteral("surveyBuildingSearch"));
    // The field is the context of this connection, so the connection ends when the field is
    // deleted. With the view as context, each rebuild would add another one to the same text
    // controller.
    connect(searchField, &TextEditingController::textChanged, search, [this] { filter(); });
    top->addWidget(search);
    top->addStretch();
    if (adds) top->addWidget(addBuildingButton(guard, h, anyStage, "addBuildingTop"));
    body_->addWidget(topRow);

    for (const auto& row : rows) {
        const QString id = row.id.value_or(QString());
        const QString name = row.name.value_or(QString());
        // Copied out of options_ so that the tap callback does not have to reach back into the
        // view.
        const auto open = options_.open;
        auto* card = new BuildingCard([guard, open, id] {
            if (guard && open) open(id);
        });
        card->setObjectName(QStringLiteral("surveyBuildingCard"));
        card->setProperty("buildingId", id);
        // filter() reads the name back from this property, so the two must use the same key.
        card->setProperty("buildingName", name);
        // Within the rest of the loop body, h is this card's layout and hides the host pointer of
        // the same name.
        auto* h = new QHBoxLayout(card);
        h->setContentsMargins(16, 10, 16, 10);
        h->setSpacing(12);
        auto* title = new KitLabel(name);
        title->setObjectName(QStringLiteral("surveyBuildingName"));
        headingB4.copyWith(KitColor::darkText).applyTo(title);
        h->addWidget(title, 1);
        auto* ring = new ProgressRing(54, 5);
        ring->setValue(ringValue(row, stage));
        ring->setText(ringText(row, stage));
        h->addWidget(ring);
        auto* framed = new CardVeltaro({.child = card, .radius = 8, .blurRadius = 4});
        framed->setObjectName(QStringLiteral("surveyBuildingFrame"));
        body_->addWidget(framed);
        // The frame is listed, not the card inside it, so that hiding an entry takes its border
        // and shadow away too.
        cards_.append(framed);
    }
    // The search text can outlast a rebuild, so the new cards are matched against it at once.
    filter();
}

void SurveyPictureView::filter() {
    if (!hostObject_) return;
    // By name, ignoring letter case.
    const QString needle = host_->searchBuilding().text().trimmed();
    for (QWidget* framed : cards_) {
        // The list holds frames, so the card is looked up by the object name given in rebuild().
        // If the names differed, the building name would read as empty and any search would hide
        // the card.
        auto* card = framed->findChild<QWidget*>(QStringLiteral("surveyBuildingCard"));
        const QString name = card ? card->property("buildingName").toString() : QString();
        framed->setVisible(needle.isEmpty() || name.contains(needle, Qt::CaseInsensitive));
    }
}

int SurveyPictureView::showAddBuilding(CrmController* controller) {
    return controller ? showAddBuilding(*controller, false) : 0;
}

// Returns 0 and opens nothing when the host object is gone, the host has no write interface, or
// the stage is not "Survey" and anyStage is false.
int SurveyPictureView::showAddBuilding(SurveyReportHost& host, bool anyStage) {
    QPointer<QObject> c = host.hostObject();
    SurveyReportWrites* w = host.surveyWrites();
    if (!c || !w || (!anyStage && host.statusSub()() != u"Survey")) return 0;
    // Renewed before current() is handed to the field below; the other way round, the field would
    // hold the previous text controller.
    w->buildingName().renew();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("addBuildingBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    // The name is not checked on the client: an empty one is sent empty.
    auto* name = new InputVeltaroText({.controller = w->buildingName().current(),
                                       .label = QStringLiteral("Building Name"),
                                       .hint = QStringLiteral("e.g. Building 1"),
                                       .width = 420,
                                       .optional = true});
    name->setObjectName(QStringLiteral("buildingNameField"));
    v->addWidget(name);
    // The button callbacks need the route id, which is known only once the dialog is open. They
    // share this int, and it is filled in afterwards.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Add Building");
    o.column = body;
    // The dialog's slots are used crosswise: the confirm slot carries "Cancel" and only closes,
    // while the cancel slot carries "Save" and does the work.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, c, w] {
        qb::Navigator::instance().popRoute(*route);
        // w is a raw pointer, so the save runs only while the host object still exists.
        if (c) w->fetchLeadBuildingListAdd();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

void SurveyPictureView::openBuilding(QPointer<CrmController> c, const QString& buildingId) {
    if (!c) return;
    // The building is set before the page is pushed, so the controller already knows it when the
    // page is built.
    c->openBuilding(buildingId);
    // Once the page has closed, its building's progress is stored ("Survey" only).
    qb::Navigator::instance().pushPage(
        [c]() -> QWidget* { return c ? new SurveyPictureDetailView(c, QStringLiteral("Lead Survey")) : nullptr; },
        QStringLiteral("SurveyPictureDetailView"), [c](QVariant) {
            if (c) c->closeBuilding();
        });
}
