/*
 * Shows the host's grid connections as a scrolling column of cards that is cleared and made again
 * on every change of the list. Showing the tab starts a load on the host, and the listener set in
 * the constructor rebuilds the cards when the list changes. Which cards are open is held in
 * expanded_ by connection id, outside the cards, so it survives a rebuild.
 */
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_grid_view.h"

#include "datalayers/models/crm/connection_list.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_card.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/survey_report_host.h"

#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

SurveyReportGridView::SurveyReportGridView(SurveyReportHost& host, QWidget* parent)
    : QWidget(parent), host_(host), guard_(host.hostObject()) {
    setObjectName(QStringLiteral("SurveyReportGridView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 8, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("surveyReportGridScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("surveyReportGridList"));
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(4, 4, 4, 4);
    list_->setSpacing(12);
    scroll->setWidget(content);
    v->addWidget(scroll, 1);
    host.gridLeadList().listen(this, [this] { rebuild(); });
    rebuild();
}

void SurveyReportGridView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A shown tab is a new build of it; a window coming back from the system is not.
    if (!e->spontaneous() && guard_) host_.fetchContectionList();
}

void SurveyReportGridView::rebuild() {
    // Once the host's object is gone host_ must not be touched, so the cards last built stay as
    // they are.
    if (!guard_) return;
    gridparts::clearLayout(list_);
    const auto& rows = host_.gridLeadList()();
    if (rows.isEmpty()) {
        auto* blank = new ScreenBlank({.title = QStringLiteral("There are no grid connection yet"),
                                       .desc = QString(),
                                       .icon = QStringLiteral("assets/icons/ic_no_gridconnection.svg"),
                                       .iconWidth = 200});
        blank->setObjectName(QStringLiteral("surveyReportGridBlank"));
        list_->addWidget(blank, 1);
        return;
    }
    // An unknown own id matches nobody: without the emptiness test below, a row lacking a creator
    // would equal an empty self and pass true to its card.
    const QString self = host_.idCreated()();
    for (const auto& row : rows) {
        const QString id = row.id.value_or(QString());
        const QString creator = row.createdBy.value_or(QString());
        auto* card = new GridConnectionCard(row, !self.isEmpty() && creator == self);
        // The open state is put back before the signal is connected, so restoring it does not run
        // the handler. An id leaves the set only when its card is closed, so a row that drops out
        // of the list and returns is open again.
        if (expanded_.contains(id)) card->setExpanded(true);
        connect(card, &GridConnectionCard::expandedChanged, this, [this](const QString& cid, bool open) {
            if (open) expanded_.insert(cid);
            else expanded_.remove(cid);
        });
        list_->addWidget(card);
    }
    list_->addStretch();
}
