#pragma once
// The page of "/project".
#include "presentation/project/controllers/project_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class ProjectScreen : public PlaceholderPage<ProjectController> {
public:
    ProjectScreen() : PlaceholderPage(QStringLiteral("projectScreen"), QStringLiteral("Project")) {}
};
