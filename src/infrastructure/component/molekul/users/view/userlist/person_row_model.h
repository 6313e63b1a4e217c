#pragma once
// The rows of a list of people as a Qt model: each row's name line, the line under it, its badge
// (text and colour), id and round picture once it has loaded. The user list and the role-request
// list fill it from their own records; `UserRowDelegate` paints it.
#include <QAbstractListModel>
#include <QImage>
#include <QRgb>

#include <functional>
#include <memory>
#include <optional>

class PersonRowModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        RoleNameRole,
        BadgeTextRole,
        InactiveRole,
        PictureRole,
        UrlRole,
        IdRole,
        BadgeColourRole
    };

    using Picture = std::shared_ptr<const QImage>;
    // Fetches a picture; `done` gets null when it failed. Calls after `context` is gone are dropped.
    using PictureLoader = std::function<void(const QUrl&, QObject* context, std::function<void(Picture)> done)>;

    using QAbstractListModel::QAbstractListModel;
    void setPictureLoader(PictureLoader loader) { loader_ = std::move(loader); }
    // The picture of row `i` (null until loaded, or when it failed); asks for it once.
    Picture picture(int i) const;

    // "first middle last" (the middle name only when present), or the e-mail and one blank
    // when there is no first name.
    static QString nameLine(const std::optional<QString>& first, const std::optional<QString>& middle,
                            const std::optional<QString>& last, const std::optional<QString>& email);

protected:
    // The picture address of row `i` ("" for none).
    virtual QString pictureUrl(int i) const = 0;
    // Forgets the pictures; call between beginResetModel and endResetModel with the new count.
    void resetPictures(int count);

private:
    mutable QList<Picture> pictures_;
    mutable QList<bool> asked_;
    PictureLoader loader_;
};
