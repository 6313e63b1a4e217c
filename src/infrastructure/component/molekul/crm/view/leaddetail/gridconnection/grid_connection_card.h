#pragma once
// The expandable card of one grid connection: the header with its name and, expanded, the four
// sections (technical specification, yearly enjoy, finance, picture) and "Delete Connection".
// Which controls show follows the signed-in user, the role and the stage. The survey report shows
// the same card read-only.
#include "presentation/crm/controllers/grid_connection_host.h"
#include "datalayers/models/crm/connection_list.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

class GridConnectionCard : public QWidget {
    Q_OBJECT
public:
    GridConnectionCard(GridConnectionHost* controller, crm::connection_list::Datum row, bool expanded,
                       QWidget* parent = nullptr);
    // The survey report's card: closed at first, no control that acts; the picture's add icon is
    // grey and left out for a connection without picture that the signed-in user created.
    GridConnectionCard(crm::connection_list::Datum row, bool createdBySignedInUser, QWidget* parent = nullptr);

    QString connectionId() const { return row_.id.value_or(QString()); }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);

signals:
    void expandedChanged(const QString& connectionId, bool expanded);

private:
    QWidget* buildBody();
    QWidget* pictureSection(bool canAdd, bool canChange);
    void build();

    GridHostRef controller_;
    crm::connection_list::Datum row_;
    bool expanded_ = false;
    // Set on the survey report's card: whether the signed-in user created the connection.
    std::optional<bool> reportOwn_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
