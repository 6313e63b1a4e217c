/*
 * Loads row pictures on demand: reading a row's picture for the first time starts its load, and
 * the answer is stored and announced through dataChanged, so a view paints the row again. The
 * pictures and their asked flags are two lists kept in step by row number, and a reset replaces
 * both, so each row may ask anew.
 */
#include "infrastructure/component/molekul/users/view/userlist/person_row_model.h"

#include <QStringList>
#include <QUrl>

void PersonRowModel::resetPictures(int count) {
    pictures_ = QList<Picture>(count);
    asked_ = QList<bool>(count, false);
}

PersonRowModel::Picture PersonRowModel::picture(int i) const {
    if (i < 0 || i >= pictures_.size()) return {};
    // The flag is set before the loader runs, so repaints during a load, or after a failed one,
    // start no second request. Without a loader the row stays unasked.
    if (!asked_[i] && loader_) {
        asked_[i] = true;
        const QString url = pictureUrl(i);
        if (!url.isEmpty()) {
            // A reset in between makes the answer belong to another row: keep it only for the
            // same address at the same place.
            auto* self = const_cast<PersonRowModel*>(this);
            loader_(QUrl(url), self, [self, i, url](Picture p) {
                if (i >= self->pictures_.size() || self->pictureUrl(i) != url) return;
                self->pictures_[i] = std::move(p);
                const QModelIndex at = self->index(i);
                emit self->dataChanged(at, at, {PictureRole});
            });
        }
    }
    return pictures_[i];
}

QString PersonRowModel::nameLine(const std::optional<QString>& first, const std::optional<QString>& middle,
                                 const std::optional<QString>& last, const std::optional<QString>& email) {
    if (!first) return email.value_or(QString()) + u' ';
    QStringList parts{*first};
    if (middle) parts << *middle;
    // A missing last name still adds an empty part: "Ana" alone gives "Ana " with a trailing
    // blank.
    parts << last.value_or(QString());
    return parts.join(u' ');
}
