/*
 * Builds the body of a picture category page as a column of cards, one for each row of the shared
 * sub-category table whose category matches. A row's index also picks the host getter in `kLists`,
 * so the table and that array must keep the same order. `buildPage` reads the category from the
 * host, frames the page and lets `forCategory` choose the subclass, which only passes its fixed
 * category string to `Checklist`. The category is read once, so a later change on the host does
 * not redraw a page already built.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_checklist.h"

#include "datalayers/models/crm/building_detail.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/survey_sub_categories.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace surveychecklist {

namespace {

using PictureList = const qb::RxRead<QList<crm::building_detail::Image>>& (BuildingReportHost::*)();

// The host's lists in the order of the sub-category table.
constexpr std::array<PictureList, crmsurvey::kSubCategoryCount> kLists{
    &BuildingReportHost::outsideOne,    &BuildingReportHost::outsideTwo,      &BuildingReportHost::outsideThree,
    &BuildingReportHost::outsideFour,   &BuildingReportHost::insideOne,       &BuildingReportHost::electricalOne,
    &BuildingReportHost::electricalTwo, &BuildingReportHost::electricalThree, &BuildingReportHost::electricalFour,
    &BuildingReportHost::electricalFive};

}  // namespace

Checklist::Checklist(BuildingReportHost& host, const QString& category, QWidget* parent)
    : QWidget(parent), category_(category) {
    setObjectName(QStringLiteral("surveyChecklist") + category);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(24);
    // Runs over the whole table, not a slice of it, so that `i` stays the table's index and can
    // address `kLists`. For "Inside" the four outside rows are skipped, the match is `i` = 4, and
    // `kLists[4]` is `insideOne`.
    for (std::size_t i = 0; i < crmsurvey::kSubCategoryCount; ++i) {
        const auto& row = crmsurvey::surveySubCategories[i];
        if (row.category != category) continue;
        // Calls the getter through its member pointer and passes the address of the host's own
        // list, not a copy, so the card can follow later changes. The host must stay alive as long
        // as the card uses it.
        auto* card = new CardSubCategory({.title = row.categorySub.toString(),
                                          .pictures = &(host.*kLists[i])(),
                                          .description = row.description.toString(),
                                          .host = &host});
        cards_ << card;
        v->addWidget(card);
    }
    // Takes the spare height, so that the single card of "Inside" stays at the top.
    v->addStretch(1);
}

Outside::Outside(BuildingReportHost& host, QWidget* parent) : Checklist(host, QStringLiteral("Outside"), parent) {}
Inside::Inside(BuildingReportHost& host, QWidget* parent) : Checklist(host, QStringLiteral("Inside"), parent) {}
Electrical::Electrical(BuildingReportHost& host, QWidget* parent) : Checklist(host, QStringLiteral("Electrical"), parent) {}

// The comparison is case-sensitive, so "outside" or an empty category ends in the last branch. The
// result has no parent, and the caller must place it.
Checklist* forCategory(BuildingReportHost& host, const QString& category) {
    if (category == u"Outside") return new Outside(host);
    if (category == u"Inside") return new Inside(host);
    return new Electrical(host);
}

Checklist* buildPage(QWidget* page, BuildingReportHost& host, const QString& title, buildingband::RecordRule numbering) {
    // The one copy serves both the header and the checklist, so the two are built from the same
    // value.
    const QString category = host.nameCategorySurvey()();
    QVBoxLayout* column = GlobalPage::frame(page, {.title = title + QStringLiteral(" / Survey Result / ") + category});
    auto* body = new QWidget;
    auto* bodyBox = new QVBoxLayout(body);
    bodyBox->setContentsMargins(20, 20, 20, 20);
    column->addWidget(body, 1);

    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(buildingband::build(host, numbering));
    // A building without a name gets an empty label, so the rows keep their places.
    auto* name = new KitLabel(host.buildingDetail()().name.value_or(QString()));
    name->setObjectName(QStringLiteral("checklistBuildingName"));
    headingSemi3.copyWith(KitColor::darkText).applyTo(name);
    name->setContentsMargins(16, 12, 16, 12);
    v->addWidget(name);
    v->addWidget(buildingband::divider());

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("checklistScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    Checklist* list = forCategory(host, category);
    scroll->setWidget(list);
    // Only the checklist scrolls and takes the remaining height; the band and the name stay in
    // view above it.
    v->addWidget(scroll, 1);
    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(QStringLiteral("checklistPageCard"));
    bodyBox->addWidget(card, 1);
    return list;
}

}  // namespace surveychecklist
