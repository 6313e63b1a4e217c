#pragma once
// The four stage tabs both project pages show: a tab set on the host's tab state, each tab a
// scrolling white card whose grey body holds the tab's sections of the stage table, one
// pictures panel per section. The pages differ only in the panel they make and their names.
#include <QString>

#include <functional>

class QWidget;
class StageTabSet;
struct ProjectStageImages;
namespace qb { class TabState; }
namespace projectstages { struct Section; }

namespace projectstageviews {

// Makes the panel of one section.
using PanelMaker = std::function<QWidget*(const projectstages::Section&)>;

// The tab set named `objectName`; each stage view is named by the views' names with `suffix`
// ("ProjectLogisticView" + suffix).
// The read-only pictures panel of a section on the host's stage lists.
QWidget* readOnlyPanel(const projectstages::Section& section, const ProjectStageImages& images);

StageTabSet* tabSet(const QString& objectName, const QString& suffix, qb::TabState* state, PanelMaker panel);

}  // namespace projectstageviews
