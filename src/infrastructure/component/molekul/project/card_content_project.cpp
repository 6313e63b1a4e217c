/*
 * Fills its area edge to edge with one ProjectView and passes the controller on, so all list
 * behaviour stays in that view.
 */
#include "infrastructure/component/molekul/project/card_content_project.h"

#include "infrastructure/component/molekul/project/project_view.h"

#include <QVBoxLayout>

CardContentProject::CardContentProject(ProjectController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CardContentProject"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    view_ = new ProjectView(controller);
    column->addWidget(view_);
}
