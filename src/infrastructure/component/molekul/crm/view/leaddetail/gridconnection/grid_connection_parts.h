#pragma once
// Small pieces the grid connection pages share.
#include "presentation/crm/controllers/grid_connection_host.h"
#include <QMargins>
#include <QString>

#include <functional>

class QFrame;
class QLayout;
class QVBoxLayout;
class QWidget;

namespace gridparts {

// Takes every item out of `layout`; their widgets go once the current event is over.
void clearLayout(QLayout* layout);
// Fills `page` with a vertically scrolling area and returns the column inside it.
QVBoxLayout* scrollColumn(QWidget* page, QMargins margins);
// A horizontal line `thickness` high in the theme's divider grey.
QFrame* divider(int thickness);
// The outlined red "Back" of pages 1 and 2: back to the list.
QWidget* backToList(GridConnectionHost* controller, const char* objectName);
// The "Alert" question with the no-connection picture, "Cancel" and "Delete"; "Delete" runs
// `onDelete` and closes at once. Returns the dialog's route id.
int deleteAlert(const QString& question, std::function<void()> onDelete,
                const QString& icon = QStringLiteral("assets/icons/ic_no_gridconnection.svg"));
// The red add button of the survey tabs ("Add Connection", "Add Building", ...) with the add icon.
QWidget* addButton(const QString& text, std::function<void()> onPressed, qreal width, qreal height,
                   const char* objectName);

}  // namespace gridparts
