/*
 * Keeps its own list of requests and answers the view's role queries from it. bind() subscribes to
 * the controller's list and takes its present rows at once; each later change goes through
 * setRows(), which swaps the whole list inside a model reset. Row numbers and indexes therefore
 * hold only until the next change, and IdRole is what identifies a request beyond it.
 */
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_model.h"

#include "infrastructure/component/ion/color.h"
#include "presentation/users/controllers/users_controller.h"

using users::list_request_roles::Datum;

namespace {
// The toolkit's yellow, the colour of a request waiting for a decision.
constexpr QRgb kRequestYellow = 0xFFFFEB3B;
}  // namespace

RequestRolesModel::RequestRolesModel(QObject* parent) : PersonRowModel(parent) {}

void RequestRolesModel::bind(UsersController* controller) {
    controller_ = controller;
    if (!controller) return;
    controller->listRequestRoles.listen(this, [this] {
        if (controller_) setRows(controller_->listRequestRoles());
    });
    setRows(controller->listRequestRoles());
}

void RequestRolesModel::setRows(QList<Datum> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // The count comes from rows_, since `rows` has already been moved from; the base class gets it
    // before the reset ends and views ask for data again.
    resetPictures(int(rows_.size()));
    endResetModel();
}

int RequestRolesModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QString RequestRolesModel::pictureUrl(int i) const {
    if (i < 0 || i >= rows_.size() || !rows_[i].user) return QString();
    return rows_[i].user->picture.value_or(QString());
}

QString RequestRolesModel::badgeText(const QString& status) {
    // replace() edits in place, hence the copy. "Open" becomes "Request", "Approved" stays as it
    // is, and the match is case-sensitive.
    return QString(status).replace(QStringLiteral("Open"), QStringLiteral("Request"));
}

QRgb RequestRolesModel::badgeColour(const QString& status) {
    // Takes the raw status, not the badge text: "Request" would come out green, as does the empty
    // text data() passes for a missing status.
    if (status == u"Open") return kRequestYellow;
    if (status == u"Canceled" || status == u"Rejected") return KitColor::failedRed;
    return KitColor::successGreen;
}

QVariant RequestRolesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const Datum& r = rows_[index.row()];
    const QString status = r.status.value_or(QString());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        // No user record: no name at all.
        return r.user ? nameLine(r.user->firstName, r.user->middleName, r.user->lastName, r.user->email) : QString();
    case RoleNameRole: return r.role ? r.role->name.value_or(QString()) : QString();
    case BadgeTextRole: return badgeText(status);
    case BadgeColourRole: return QVariant::fromValue(badgeColour(status));
    case UrlRole: return pictureUrl(index.row());
    case IdRole: return r.id.value_or(QString());
    default: return {};
    }
}
