#pragma once
// The expandable card of one grid connection: the header with its name and, expanded, the four
// sections (technical specification, yearly enjoy, finance, picture) and "Delete Connection".
// Which controls show follows the signed-in user, the role and the stage.
#include "datalayers/models/crm/connection_list.h"

#include <QPointer>
#include <QWidget>

class CrmController;
class QVBoxLayout;

class GridConnectionCard : public QWidget {
    Q_OBJECT
public:
    GridConnectionCard(CrmController* controller, crm::connection_list::Datum row, bool expanded,
                       QWidget* parent = nullptr);

    QString connectionId() const { return row_.id.value_or(QString()); }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);

signals:
    void expandedChanged(const QString& connectionId, bool expanded);

private:
    QWidget* buildBody();
    QWidget* pictureSection(bool canAdd, bool canChange);

    QPointer<CrmController> controller_;
    crm::connection_list::Datum row_;
    bool expanded_ = false;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
