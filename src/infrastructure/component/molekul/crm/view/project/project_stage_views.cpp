/*
 * Turns the stage table into the tab set that both project pages use. tabSet() gives each tab a
 * title and a builder; the builder runs stageViewOf(), which picks the tab's sections from the
 * table and asks the given PanelMaker for a panel for each. The order of the table is therefore
 * the order on screen. readOnlyPanel() is a ready maker body for pages that only show the
 * pictures.
 */
#include "infrastructure/component/molekul/crm/view/project/project_stage_views.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/crm/view/project/projectreport/atom/project_image_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"
#include "presentation/crm/controllers/project_stage_table.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Indexed by tab number without a bounds check, so it needs an entry for each of the kTabCount
// tabs, in the order of kTabTitles. The strings end up as object names, so a changed spelling
// changes what any lookup by name must use.
const char* const kStageViewNames[] = {"ProjectTimelineImplementationView", "ProjectLogisticView",
                                       "ProjectInstallationView", "ProjectCommisioningnView"};

QWidget* stageViewOf(int tab, const QString& name, const projectstageviews::PanelMaker& panel) {
    auto* body = new QWidget;
    body->setObjectName(name + QStringLiteral("Body"));
    body->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the colour on this widget; a bare background rule would also apply to
    // the panels inside it.
    body->setStyleSheet(QStringLiteral("#%1{background:%2}").arg(body->objectName(), KitColor::argb(KitColor::lightGrey).name()));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // The one pixel between sections lets the grey body show through as a dividing line.
    column->setSpacing(1);
    for (const auto& s : projectstages::kSections) {
        // Sections of other tabs are skipped; a tab with no section in the table gets an empty
        // body.
        if (s.tab != tab) continue;
        auto* section = new QWidget;
        section->setObjectName(name + QStringLiteral("Section"));
        section->setAttribute(Qt::WA_StyledBackground);
        section->setStyleSheet(QStringLiteral("#%1{background:white}").arg(section->objectName()));
        auto* box = new QVBoxLayout(section);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(panel(s));
        column->addWidget(section);
    }
    // The grey body is as high as its sections; what the card has below them stays white.
    auto* card = new QWidget;
    card->setObjectName(name + QStringLiteral("Card"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1{background:white}").arg(card->objectName()));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    // Its panels may ask to grow; the body still takes no more than their height.
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    cardColumn->addWidget(body);
    cardColumn->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    // The card follows the viewport's width, which matters because the horizontal scroll bar is
    // off, and it fills at least the viewport's height, so the stretch has room to take.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(card);
    return scroll;
}

}  // namespace

StageTabSet* projectstageviews::tabSet(const QString& objectName, const QString& suffix, qb::TabState* state,
                                       PanelMaker panel) {
    QList<StageTabSet::Tab> tabs;
    for (int t = 0; t < projectstages::kTabCount; ++t) {
        const QString name = QString::fromLatin1(kStageViewNames[t]) + suffix;
        // `name` and `panel` are copied into the builder, which may run after this call has
        // returned. With the suffix "Report", tab 1 is named "ProjectLogisticViewReport".
        tabs.append({QString::fromUtf16(projectstages::kTabTitles[t]), [t, name, panel] { return stageViewOf(t, name, panel); }});
    }
    return new StageTabSet(objectName, state, std::move(tabs));
}

// `images` must outlive the panel, which keeps the address of the list and reads it again at each
// change. A section without a note passes no hint at all, not an empty one.
QWidget* projectstageviews::readOnlyPanel(const projectstages::Section& s, const ProjectStageImages& images) {
    return new ProjectImageReport({.pictures = stagePictures(images.*s.list),
                                   .category = QString::fromUtf16(s.category),
                                   .title = QString::fromUtf16(s.categorySub),
                                   .showDate = s.showDate,
                                   .hint = s.note ? std::optional<QString>(QString::fromUtf16(s.note)) : std::nullopt});
}
