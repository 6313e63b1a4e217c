/*
 * Builds a title from its parts, so "12", "3" and "Depot" give "12-3 Depot", while an absent site
 * returns the number alone.
 */
#include "presentation/crm/controllers/project_title.h"

namespace projecttitle {

QString titleOf(const std::optional<QString>& number, const std::optional<QString>& sub,
                const std::optional<QString>& site, bool withSub) {
    QString title = number.value_or(QString());
    if (!site) return title;
    if (withSub && sub && !sub->isEmpty() && *sub != u"null") title += u'-' + *sub;
    return title + u' ' + *site;
}

}  // namespace projecttitle
