#pragma once
// The dialogs of the connection list: add a connection, delete one, and upload or change its
// picture. Each returns the dialog's route id.
#include "presentation/crm/controllers/grid_connection_host.h"
#include <QString>

class QWidget;

class GridConnectionDialogs {
public:
    static int showAdd(GridConnectionHost* controller);
    static int showDelete(GridConnectionHost* controller, const QString& connectionId, const QString& name);
    // `oldPictureId` empty: a new picture; otherwise the picture it replaces.
    static int showUpload(GridConnectionHost* controller, const QString& connectionId, const QString& oldPictureId);
    // The body of the upload dialog: "Attach File", the dashed frame with the pick button or the
    // picked picture's preview, and the description field.
    static QWidget* uploadBody(GridConnectionHost* controller);
};
