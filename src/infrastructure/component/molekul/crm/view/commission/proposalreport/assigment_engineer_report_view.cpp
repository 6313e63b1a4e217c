/*
 * Fills one read-only column from the host: the proposal date, a card for the first lead engineer
 * and a scrolling list of engineers. rebuild() empties that column and builds it again from the
 * host's present values, once in the constructor and again at each showing after the first. A
 * change in the host while the tab stays in view is not drawn until the next showing. The name,
 * date and card helpers are static and need no host, so another page can use them alone.
 */
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/assigment_engineer_report_view.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/crm_contact_name.h"
#include "presentation/crm/controllers/proposal_report_host.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace {

using Engineer = crm::lead_detail::Engineer;

// The label comes back without a parent; the layout it is added to gives it one. The dark text
// colour replaces whatever colour the style carries.
QLabel* label(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.copyWith(KitColor::darkText).applyTo(l);
    return l;
}

// An icon of width 25, a gap and a semibold caption.
QWidget* headerRow(const char* icon, const QString& text, const char* name) {
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(name));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto* picture = new KitLabel;
    picture->setPixmap(Assets::svg(QString::fromLatin1(icon), 25, std::nullopt, 2.0));
    h->addWidget(picture);
    h->addWidget(label(text, headingSemi3, "headerRowText"));
    h->addStretch();
    return row;
}

}  // namespace

AssigmentEngineerReportView::AssigmentEngineerReportView(ProposalReportHost& host, QWidget* parent)
    : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("AssigmentEngineerReportView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(20, 20, 20, 0);
    column_->setSpacing(10);
    rebuild();
}

// An engineer without a user still gets a card, with an empty name and an empty picture address,
// so a list shows as many cards as it has engineers.
QWidget* AssigmentEngineerReportView::engineerCard(const Engineer& engineer) {
    const auto& user = engineer.user;
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    // No cache group: the picture leaves memory with the card.
    auto* avatar = new NetworkAvatar(40);
    avatar->setObjectName(QStringLiteral("engineerAvatar"));
    avatar->setUrl(user && user->picture ? *user->picture : QString());
    row->addWidget(avatar);
    const QString name = user ? displayName(user->firstName, user->middleName, user->lastName, user->email) : QString();
    row->addWidget(label(name, regular5, "engineerName"), 1);
    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(QStringLiteral("engineerCard"));
    return card;
}

QString AssigmentEngineerReportView::displayName(const std::optional<QString>& firstName,
                                                 const std::optional<QString>& middleName,
                                                 const std::optional<QString>& lastName,
                                                 const std::optional<QString>& email) {
    // contactName takes an optional record, so the four parts are packed into a local one. It is
    // filled even when all four are absent; a missing user is dealt with earlier, in engineerCard.
    struct Person {
        std::optional<QString> firstName, middleName, lastName, email;
    };
    return crmname::contactName(std::optional<Person>(Person{firstName, middleName, lastName, email}), false);
}

QString AssigmentEngineerReportView::proposeDateText(const std::optional<QString>& proposeAt) {
    return proposeAt ? FormatTimeString::asSent(*proposeAt, QStringLiteral("dd MMMM yyyy")) : QString();
}

// exchange returns the old flag while clearing it: the first showing gets true and leaves early,
// the second gets false and rebuilds. Without the flag the column would be built twice before it
// was first seen.
void AssigmentEngineerReportView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Built with the view; each later showing reads the host again.
    if (std::exchange(firstShow_, false)) return;
    rebuild();
}

// column_ directly holds widgets and stretches, no nested layouts, so deleting each item's widget
// empties it; a stretch has a null widget and that delete does nothing. A layout added straight to
// column_ would leave its widgets behind here.
void AssigmentEngineerReportView::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString& kind = host_.isStatusCRM()();
    // Any kind other than "Lead" and "Bid" is read as a project.
    const std::optional<QString> proposeAt = kind == u"Lead"  ? host_.leadDetail()().proposeAt
                                             : kind == u"Bid" ? host_.bidDetail()().proposeAt
                                                              : host_.projectDetail()().proposeAt;
    column_->addWidget(headerRow("assets/icons/ic_calenderdone.svg", QStringLiteral("Proposed at :"), "proposedAtRow"));
    column_->addWidget(label(proposeDateText(proposeAt), regular4, "proposeDate"));
    column_->addWidget(headerRow("assets/icons/ic_box_person.svg", QStringLiteral("Assigned to :"), "assignedToRow"));

    const QList<Engineer>& leads = host_.selectEngineerLead()();
    if (!leads.isEmpty()) {
        column_->addWidget(label(QStringLiteral("Lead Engineer"), headingSemi2, "leadEngineerHeading"));
        QWidget* card = engineerCard(leads.first());
        // Replaces the name engineerCard gave, so the lead's card can be told from those in the
        // list.
        card->setObjectName(QStringLiteral("leadEngineerCard"));
        column_->addWidget(card);
    }
    const QList<Engineer>& engineers = host_.selectEngineer()();
    if (engineers.isEmpty()) {
        // Keeps the rows at the top when no list follows to take up the spare height.
        column_->addStretch();
        return;
    }
    column_->addWidget(label(QStringLiteral("Engineer"), headingSemi2, "engineerHeading"));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("engineerList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* v = new QVBoxLayout(list);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // The margins and the spacing add up between cards: 2 below one, 4 between the slots and 2
    // above the next make 8 pixels.
    for (const Engineer& e : engineers) {
        auto* margin = new QWidget;
        auto* m = new QVBoxLayout(margin);
        m->setContentsMargins(2, 2, 2, 2);
        m->addWidget(engineerCard(e));
        v->addWidget(margin);
    }
    v->addStretch();
    scroll->setWidget(list);
    // The stretch factor gives the list the height the rows above leave over, so long lists scroll
    // inside it.
    column_->addWidget(scroll, 1);
}
