/*
 * Draws the information panel for a lead, bid or project, in one layout shared by ten page
 * variants. A table row per variant says which kinds it shows, which date line, extra rows and
 * cards it has, and whether it follows changes. Each rebuild works out the kind from the host's
 * status text, copies the record into a common set of facts, blanks what the variant does not
 * show, and lays out header, rows and cards from that. The subclasses pick a table row, and two of
 * them add an action area below the rebuilt part.
 */
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"

#include "infrastructure/component/atom/label/elided_title.h"
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/scroll/content_high_scroll.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_submit_area.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/priority_star_item.h"
#include "infrastructure/component/molekul/crm/view/proposal/proposal_stage_actions.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_panel_parts.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "platform/money.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/project_title.h"
#include "presentation/crm/controllers/report_host.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

using Member = RecordInfoPanel::Member;

// The values index the three-element arrays of MemberRule, so their order must match the order in
// which the table lists kinds and dates.
enum Kind { Lead, Bid, Project };
// `ProjectDay`: the project date as sent, the prefix alone without one.
enum class Stamp { None, CreatedAt, ProposeAt, ProjectDate, ProjectDay };
// What follows the common rows: the project's figures with the value card, the priority card,
// neither, or both. The figures appear for a project record alone, whatever the tail says.
enum class Tail { ProjectFigures, Priority, None, FiguresAndPriority };

// A prefix and the date it introduces; the default has neither and gives an empty line.
struct DateLine {
    const char* prefix = nullptr;
    Stamp stamp = Stamp::None;
};

// One row of the member table.
struct MemberRule {
    // Also the stem of the object names of the panel's parts, so renaming it renames those that
    // styles or lookups rely on.
    const char* name;
    // Whether the member shows a lead, a bid and a project, in that order.
    std::array<bool, 3> kinds;
    // Whether a bid's version goes into the title; it has no effect on leads and projects.
    bool bidVersion;
    std::array<DateLine, 3> dates;
    bool surveyed;
    Tail tail;
    // Whether the panel follows the host's signals. Without it the panel keeps showing the record
    // as it was when built.
    bool redraws;
    // Rows these members take from a record of any kind.
    bool anyKindDescription;
    // Like the flag before it, this matters just when the record's kind is not shown: the row is
    // then filled from that record while the others stay empty.
    bool anyKindPower;
    // The project pages: rows of the record only for the kind "Project" as written, the title
    // with the sub-number, their own label of the description.
    bool projectPage = false;
    // Without the kind "Project", the title and the two rows still read a project record (not
    // a lead's or bid's).
    bool projectFallback = false;
    const char* descLabel = "Description";
    // Stops the stars from reacting in any stage, "Draft" included.
    bool starsFixed = false;
};

constexpr DateLine none{};
constexpr DateLine created{"Created at ", Stamp::CreatedAt};
constexpr DateLine surveyedAt{"Surveyed at ", Stamp::ProposeAt};
constexpr DateLine surveyAt{"Survey at ", Stamp::ProposeAt};
constexpr DateLine projectDay{"Project at ", Stamp::ProjectDay};

// The row is found by the enumerator's value, so the table must keep the order of
// RecordInfoPanel::Member. Inserting or moving a row without the same change in the enum gives
// panels each other's rules.
const MemberRule& ruleOf(Member m) {
    static const MemberRule specs[] = {
        {"proposalReportView", {true, true, true}, true, {surveyedAt, surveyedAt, surveyedAt}, false,
         Tail::ProjectFigures, false, false, false},
        {"commissionReportDetailView", {true, true, true}, true,
         {created, surveyedAt, DateLine{"Project at ", Stamp::ProjectDate}}, false, Tail::ProjectFigures, false, false,
         false},
        {"printReportDetailView", {true, true, true}, true,
         {created, DateLine{"Surveyed at ", Stamp::CreatedAt}, DateLine{"Project at ", Stamp::CreatedAt}}, true,
         Tail::ProjectFigures, false, false, false},
        {"leadProposalDetailView", {true, true, false}, true, {created, surveyAt, none}, true, Tail::Priority, true,
         false, false},
        {"commissionSurveyorReportView", {true, true, false}, false, {surveyAt, surveyAt, none}, false,
         Tail::Priority, true, true, false},
        {"flexileaseOfferView", {false, true, false}, true, {none, surveyedAt, none}, false, Tail::Priority, true,
         true, true},
        {"surveyReportDetailView", {true, true, true}, true, {created, created, created}, true, Tail::ProjectFigures,
         false, false, false},
        {"bidDetailView", {true, true, true}, true, {created, created, created}, false, Tail::None, true, false,
         false},
        {"projectDetailView", {false, false, true}, false, {none, none, projectDay}, false, Tail::FiguresAndPriority,
         true, true, true, true, false, "Description", true},
        {"projectDetailViewReport", {false, false, true}, false, {none, none, projectDay}, false, Tail::ProjectFigures,
         true, false, false, true, true, "Desctiption", false},
    };
    return specs[int(m)];
}

// Any text other than "Lead" or "Bid" counts as a project, an empty one included. Code that needs
// a real project has to compare the text itself, as rebuild() does for the project pages.
Kind kindOf(const QString& text) {
    if (text == u"Lead") return Lead;
    if (text == u"Bid") return Bid;
    return Project;
}

// What the panel shows of one record, whatever its type.
struct Facts {
    // The lead, bid or project number, whichever the record has.
    QString number;
    // A project's title with its sub-number.
    QString projectTitle;
    // Filled for bids alone.
    std::optional<qint64> version;
    // Tells a missing address from one without a name, which the title and the coordinates row
    // treat differently from empty text.
    bool hasAddress = false;
    QString site;
    QString address;
    QString latitude;
    QString longitude;
    std::optional<QString> createdAt;
    std::optional<QString> proposeAt;
    std::optional<QString> projectDate;
    QString contact;
    std::optional<QString> clientName;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> desc;
    // Use and monthly bill joined into one text.
    QString power;
    int priority = 0;
    // Unset when the record has no chat room, which leaves the chat button without an action.
    std::optional<QVariantMap> chat;
    // A project's figures.
    QString group;
    // Kept as text, since it may be missing or unreadable; numberOf() turns it into a number when
    // the row is drawn.
    std::optional<QString> capacity;
    std::optional<QString> storageCapacity;
    QString contractNo;
    std::optional<QString> totalFinal;
};

// Copies the fields that the three record types have under the same names. The overload taking a
// host calls this one first and then adds what belongs to a single type.
template <class Record>
Facts factsOf(const Record& r) {
    Facts f;
    if (r.contactAddress) {
        f.hasAddress = true;
        f.site = r.contactAddress->name.value_or(QString());
        f.address = recordpanel::oneLine(r.contactAddress->address.value_or(QString()));
        f.latitude = r.contactAddress->latitude.value_or(QString());
        f.longitude = r.contactAddress->longitude.value_or(QString());
    }
    f.createdAt = r.createdAt;
    f.proposeAt = r.proposeAt;
    if (r.contact) f.contact = crmname::contactName(r.contact->user, false);
    f.clientName = r.clientName;
    f.category = r.category;
    f.type = r.type;
    f.desc = r.desc;
    f.power = recordpanel::powerText(r.electricalUse, r.estimatedMonthlyBill);
    f.priority = int(r.priority.value_or(0));
    // A record may have several chat rooms; the link goes to the first.
    if (!r.chatRooms.isEmpty()) {
        const auto& room = r.chatRooms.first();
        f.chat = recordpanel::chatArguments(room.projectId, room.id);
    }
    return f;
}

// Reads just the detail record that belongs to the kind, so a lead's facts never mix with a bid or
// project still held by the host.
Facts factsOf(ReportHost& host, Kind kind) {
    if (kind == Lead) {
        const crm::DataDetail& lead = host.leadDetail()();
        Facts f = factsOf(lead);
        f.number = lead.leadNo.value_or(QString());
        return f;
    }
    if (kind == Bid) {
        const bid::BidDetailRecord& bid = host.bidDetail()();
        Facts f = factsOf(bid);
        f.number = bid.bidNo.value_or(QString());
        f.version = bid.bidVersion;
        return f;
    }
    const project::ProjectDetailRecord& p = host.projectDetail()();
    Facts f = factsOf(p);
    f.number = p.projectNo.value_or(QString());
    f.projectTitle = projecttitle::title(p);
    f.projectDate = p.projectDate;
    f.group = p.group ? p.group->name.value_or(QString()) : QString();
    f.capacity = p.capacity;
    f.storageCapacity = p.storageCapacity;
    f.contractNo = p.contractNo.value_or(QString());
    f.totalFinal = p.totalFinal;
    return f;
}

// The site is passed as unset, not as empty text, when the record has no address, so recordTitle()
// can tell the two apart.
QString heading(const Facts& f, Kind kind, bool withVersion) {
    return crmopen::recordTitle(f.number, kind == Bid && withVersion ? f.version : std::nullopt,
                                f.hasAddress ? std::optional<QString>(f.site) : std::nullopt);
}

// A missing date normally empties the whole line. ProjectDay differs: without a date it keeps the
// trimmed prefix, so projectDay gives "Project at" where created would give nothing.
QString dateLine(const Facts& f, const DateLine& line) {
    const std::optional<QString>* stamp = nullptr;
    switch (line.stamp) {
    case Stamp::None: return {};
    case Stamp::CreatedAt: stamp = &f.createdAt; break;
    case Stamp::ProposeAt: stamp = &f.proposeAt; break;
    case Stamp::ProjectDate: stamp = &f.projectDate; break;
    case Stamp::ProjectDay: {
        const QString day = f.projectDate ? FormatTimeString::asSent(*f.projectDate, QStringLiteral("dd/MM/yyyy")) : QString();
        return day.isEmpty() ? QString::fromLatin1(line.prefix).trimmed() : QString::fromLatin1(line.prefix) + day;
    }
    }
    // The pointer is set by now: the cases that leave it null have already returned.
    const QString day = recordpanel::dayOf(*stamp);
    return day.isEmpty() ? QString() : QString::fromLatin1(line.prefix) + day;
}

std::optional<double> numberOf(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    bool ok = false;
    const double v = text->trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The ".00" is dropped before reading a whole amount: "1500000.00" is read as 1500000 and
// formatted without decimals. A missing or unreadable total leaves the bare "IDR ".
QString projectValue(const std::optional<QString>& totalFinal) {
    if (!totalFinal) return QStringLiteral("IDR ");
    const auto whole = qb::wholeAmount(QString(*totalFinal).remove(QStringLiteral(".00")));
    return QStringLiteral("IDR ") + (whole ? FormatNumber::convertToComa(double(*whole), 0) : QString());
}

// Joins the member's name and the part: "bidDetailView" with "Header" gives "bidDetailViewHeader".
// This keeps names and style selectors apart when several panels are alive.
QString partName(const char* member, const char* part) {
    return QString::fromLatin1(member) + QString::fromLatin1(part);
}

}  // namespace

// An empty edit callback means the panel has no pencil button.
RecordInfoPanel::RecordInfoPanel(ReportHost& host, Member member, QWidget* parent)
    : RecordInfoPanel(host, member, {}, parent) {}

// host_ is a plain reference to an interface, so its lifetime is watched through the QObject the
// host supplies. Code that may run later must test hostGuard_ before touching host_.
RecordInfoPanel::RecordInfoPanel(ReportHost& host, Member member, std::function<void()> onEdit, QWidget* parent)
    : QWidget(parent), host_(host), onEdit_(std::move(onEdit)), hostGuard_(host.hostObject()), member_(member) {
    setObjectName(QString::fromLatin1(ruleOf(member).name));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // The actions have a layout of their own beside the body, so a rebuild replaces the body and
    // leaves the widgets added here untouched.
    actions_ = new QVBoxLayout;
    actions_->setContentsMargins(16, 0, 16, 0);
    column_->addLayout(actions_);
    if (ruleOf(member).redraws) {
        const auto again = [this] { rebuild(); };
        // The status text picks the record, the stage decides whether the stars react, and the
        // three details hold the data shown. All three are followed because the kind can change
        // while the panel is open.
        for (const qb::RxSignal* sig : {host.isStatusCRM().signal(), host.statusSub().signal(), host.leadDetail().signal(),
                                        host.bidDetail().signal(), host.projectDetail().signal()})
            connect(sig, &qb::RxSignal::changed, this, again);
    }
    rebuild();
}

// Works from the host's record at the time of the call and not from what a panel last drew.
std::optional<QVariantMap> RecordInfoPanel::chatArguments(ReportHost& host) {
    return factsOf(host, kindOf(host.isStatusCRM()())).chat;
}

void RecordInfoPanel::rebuild() {
    if (body_) {
        // Out of the tree at once: nothing finds the old controls until they are deleted.
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
        body_ = nullptr;
    }
    // These three belong to the old body. They are cleared before the guard test, so they do not
    // dangle when the host is gone and nothing new is built.
    chat_ = nullptr;
    pencil_ = nullptr;
    stars_ = nullptr;
    if (!hostGuard_) return;
    const MemberRule& rule = ruleOf(member_);
    const Kind kind = kindOf(host_.isStatusCRM()());
    // Project pages also need the text "Project" itself. With an empty status kindOf() answers
    // Project, yet such a page counts as not shown.
    const bool shown = rule.kinds[kind] && (!rule.projectPage || host_.isStatusCRM()() == u"Project");
    // Read in full even for a kind that is not shown, because the chat link and the exceptions
    // below still draw on it.
    const Facts all = factsOf(host_, kind);
    // A kind the member does not handle shows empty rows, but the chat link of its record.
    Facts f = shown ? all : Facts{};
    QString title = shown ? (rule.projectPage ? all.projectTitle : heading(all, kind, rule.bidVersion)) : QString();
    if (!shown) {
        if (rule.anyKindDescription) f.desc = all.desc;
        if (rule.anyKindPower) f.power = all.power;
        // With an empty status, projectDetailViewReport thus shows the project's title,
        // description and power while its other rows stay blank. For a lead or bid it takes none
        // of them.
        if (rule.projectFallback && kind == Project) {
            title = all.projectTitle;
            f.desc = all.desc;
            f.power = all.power;
        }
    }
    // Project pages need the record to be shown as well, so the fallback above does not bring the
    // figures with it.
    const bool figures = kind == Project && (!rule.projectPage || shown) &&
                         (rule.tail == Tail::ProjectFigures || rule.tail == Tail::FiguresAndPriority);

    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(partName(rule.name, "Header"));
    header->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the background and round corners on the header and off the
    // widgets inside it.
    header->setStyleSheet(QStringLiteral("#%1{background:%2;border-top-left-radius:6px;border-top-right-radius:6px}")
                              .arg(header->objectName(), KitColor::argb(KitColor::darkText).name()));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 10, 12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* titleLabel = new ElidedTitle(title);
    titleLabel->setObjectName(partName(rule.name, "Heading"));
    headingB3.copyWith(KitColor::white).applyTo(titleLabel);
    titles->addWidget(titleLabel);
    auto* date = new KitLabel(shown ? dateLine(f, rule.dates[kind]) : QString());
    date->setObjectName(partName(rule.name, "Date"));
    regular6.copyWith(KitColor::grey).applyTo(date);
    titles->addWidget(date);
    if (rule.surveyed) {
        auto* surveyed = new KitLabel(QStringLiteral("Surveyed"));
        surveyed->setObjectName(partName(rule.name, "Surveyed"));
        regular6.copyWith(KitColor::grey).applyTo(surveyed);
        titles->addWidget(surveyed);
    }
    if (member_ == Member::BidDetail) {
        const auto& bid = host_.bidDetail()();
        // For a lead or project the stage text is looked up with an empty stage, which gives a
        // blank line instead of the stage of a bid the host may still hold.
        auto* stage = new KitLabel(BidDetailView::stageText(kind == Bid ? bid.statusSub.value_or(QString()) : QString()));
        stage->setObjectName(partName(rule.name, "Stage"));
        stage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The label's own width is ignored, so a long stage text does not widen the panel.
        stage->setSizePolicy(QSizePolicy::Ignored, stage->sizePolicy().verticalPolicy());
        regular6.copyWith(KitColor::white).applyTo(stage);
        titles->addWidget(stage);
    }
    headerRow->addLayout(titles, 1);

    ReportHost* host = &host_;
    // The chat callback holds the host and its guard and not the panel, and tests the guard before
    // using the host.
    QPointer<QObject> guard = hostGuard_;
    std::function<void()> openChat;
    if (all.chat)
        openChat = [host, guard] {
            if (!guard) return;
            // The arguments are worked out again at the click: a panel that does not redraw may be
            // showing a button made for an earlier record.
            if (const auto args = chatArguments(*host)) qb::Navigator::instance().toNamed(QStringLiteral("/chat"), *args);
        };
    chat_ = recordpanel::chatButton(partName(rule.name, "Chat"), std::move(openChat));
    headerRow->addWidget(chat_, 0, Qt::AlignTop);
    if (onEdit_) {
        pencil_ = new QToolButton;
        pencil_->setObjectName(partName(rule.name, "Pencil"));
        pencil_->setAutoRaise(true);
        pencil_->setFixedSize(34, 34);
        pencil_->setIconSize(QSize(20, 20));
        pencil_->setCursor(Qt::PointingHandCursor);
        pencil_->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_pencil.svg"), 20, QColor(Qt::white), 2.0)));
        // Copies the look of the chat button, so chat_ has to be created before the pencil.
        pencil_->setStyleSheet(chat_->styleSheet());
        connect(pencil_, &QToolButton::clicked, pencil_, [this] {
            if (onEdit_) onEdit_();
        });
        headerRow->addWidget(pencil_, 0, Qt::AlignTop);
    }
    column->addWidget(header);

    auto* scroll = new ContentHighScroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rowsBox = new QWidget;
    rowsBox->setObjectName(partName(rule.name, "Rows"));
    auto* rows = new QVBoxLayout(rowsBox);
    rows->setContentsMargins(16, 12, 16, 16);
    rows->setSpacing(10);
    // Adds one row in call order. The rule can be held by reference because it lives in the static
    // table.
    const auto row = [rows, &rule](FormList::Options o, const char* name) {
        auto* r = new FormList(std::move(o));
        r->setObjectName(partName(rule.name, name));
        // A long text is cut at the panel's width instead of widening the panel.
        r->setSizePolicy(QSizePolicy::Ignored, r->sizePolicy().verticalPolicy());
        rows->addWidget(r);
    };
    row({.label = QStringLiteral("Contact"), .value = f.contact}, "Contact");
    row({.label = QStringLiteral("Client Name"), .value = f.clientName}, "ClientName");
    row({.label = QStringLiteral("Category"), .value = f.category}, "Category");
    row({.label = QStringLiteral("Type"), .value = f.type}, "Type");
    row({.label = QStringLiteral("Address"), .value = f.site, .subValue = f.address}, "Address");
    row({.label = QStringLiteral("Power & Estimated Monthly Bill"), .value = f.power}, "Power");
    // The bid page has a description row for bids alone; for another kind the row is left out and
    // not merely emptied. The other members always have it.
    if (member_ != Member::BidDetail)
        row({.label = QString::fromLatin1(rule.descLabel), .value = f.desc, .maxLines = 2}, "Description");
    else if (kind == Bid)
        // The bid page's own label, as the system writes it.
        row({.label = QStringLiteral("Desctiption"), .value = f.desc, .maxLines = 2}, "Description");

    if (figures) {
        const auto capacity = numberOf(f.capacity);
        const auto storage = numberOf(f.storageCapacity);
        row({.label = QStringLiteral("Groups"), .value = f.group, .maxLines = 2}, "Groups");
        row({.label = QStringLiteral("Harvest Capacity"),
             .value = capacity ? FormatNumber::convertToKwp(*capacity) : QString(),
             .maxLines = 2},
            "HarvestCapacity");
        row({.label = QStringLiteral("Storage Capacity"),
             .value = storage ? FormatNumber::convertToKwh(*storage) : QString(),
             .maxLines = 2},
            "StorageCapacity");
        // Latitude and longitude go out as received: "-6.2" and "106.8" give "-6.2° 106.8°".
        // Without an address the row is blank.
        row({.label = QStringLiteral("GeoCoordinates"),
             .value = f.hasAddress ? f.latitude + QStringLiteral("° ") + f.longitude + QStringLiteral("°") : QString()},
            "GeoCoordinates");
        row({.label = QStringLiteral("Contact No"), .value = f.contractNo}, "ContractNo");

    }

    // This card depends on the member and not on the kind: a record that is not shown still gets
    // it, with a priority of 0.
    if (rule.tail == Tail::Priority || rule.tail == Tail::FiguresAndPriority) {
        auto* card = new QWidget;
        card->setObjectName(partName(rule.name, "PriorityCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid %2;border-radius:6px}")
                                .arg(card->objectName(), KitColor::argb(KitColor::lightGrey).name()));
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(12, 10, 12, 10);
        auto* label = new KitLabel(QStringLiteral("Priority"));
        label->setObjectName(partName(rule.name, "PriorityLabel"));
        headingSemi5.copyWith(KitColor::darkText).applyTo(label);
        cardColumn->addWidget(label);
        // The stars react only in "Draft", and what they show there is neither kept nor sent.
        stars_ = new RatingBar({.onRatingUpdate = [](qreal) {},
                                .initialRating = qreal(f.priority),
                                .ignoreGestures = rule.starsFixed || host_.statusSub()() != u"Draft",
                                .itemBuilder = priorityStarItem});
        stars_->setObjectName(partName(rule.name, "Stars"));
        cardColumn->addWidget(stars_, 0, Qt::AlignLeft);
        rows->addWidget(card);
    }
    // Placed after the priority card, so a member with both tails ends with the project value.
    if (figures) {
        auto* card = new QWidget;
        card->setObjectName(partName(rule.name, "ValueCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QStringLiteral("#%1{background:%2;border-radius:6px}")
                                .arg(card->objectName(), KitColor::argb(KitColor::darkText).name()));
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(16, 12, 16, 12);
        auto* label = new KitLabel(QStringLiteral("Project Value (inc. VAT)"));
        regular6.copyWith(KitColor::white).applyTo(label);
        auto* value = new KitLabel(projectValue(f.totalFinal));
        value->setObjectName(partName(rule.name, "Value"));
        headingB3.copyWith(KitColor::white).applyTo(value);
        cardColumn->addWidget(label);
        cardColumn->addWidget(value);
        rows->addWidget(card);
    }
    scroll->setWidget(rowsBox);
    column->addWidget(scroll, 1);
    // Index 0 puts the new body back above the actions, and the stretch gives it the height they
    // do not use.
    column_->insertWidget(0, body_, 1);
}

BidDetailView::BidDetailView(ReportHost& host, QWidget* parent) : RecordInfoPanel(host, Member::BidDetail, parent) {}

// Names who has to act next on a bid: "Offer" waits for the client, both revision stages for
// sales, "Approval" for finance. Any other stage gives a single space, so the label is never
// empty.
QString BidDetailView::stageText(const QString& statusSub) {
    if (statusSub == u"Offer") return QStringLiteral("Waiting for Client");
    if (statusSub == u"Proposal Revision" || statusSub == u"Sales Revision") return QStringLiteral("Waiting for Sales");
    if (statusSub == u"Approval") return QStringLiteral("Waiting for Finance");
    return QStringLiteral(" ");
}

ProposalReportView::ProposalReportView(ReportHost& host, QWidget* parent)
    : RecordInfoPanel(host, Member::ProposalReport, parent) {}
// The table row for this member does not redraw, so the panel shows the record as it stood when
// the page was made.
CommissionReportDetailView::CommissionReportDetailView(CrmController& host, QWidget* parent)
    : RecordInfoPanel(host, Member::CommissionReportDetail, parent) {}
PrintReportDetailView::PrintReportDetailView(CrmController& host, QWidget* parent)
    : RecordInfoPanel(host, Member::PrintReportDetail, parent) {}
LeadProposalDetailView::LeadProposalDetailView(CrmController& host, QWidget* parent)
    : RecordInfoPanel(host, Member::LeadProposalDetail, parent) {
    // The base constructor has already created the action area. The widget added there listens to
    // the controller by itself and does not depend on the panel's rebuilds.
    actionArea()->addWidget(new ProposalStageActions(host));
}
CommissionSurveyorReportView::CommissionSurveyorReportView(CrmController& host, QWidget* parent)
    : RecordInfoPanel(host, Member::CommissionSurveyorReport, parent) {
    // Sits below the scrolling rows, so it stays in view however long the record's data is.
    actionArea()->addWidget(new CommissionSubmitArea(host));
}
FlexileaseOfferView::FlexileaseOfferView(CrmController& host, QWidget* parent)
    : RecordInfoPanel(host, Member::FlexileaseOffer, parent) {}
SurveyReportDetailView::SurveyReportDetailView(ReportHost& host, QWidget* parent)
    : RecordInfoPanel(host, Member::SurveyReportDetail, parent) {}
