#pragma once
// A project's progress from its pictures: the timeline, the three logistic steps, the
// installation and the two commissioning tests, each a quarter of the whole.
#include <QString>

namespace crmprogress {

// The progress as a whole number text without "%". Only the timeline looks at `category`; the
// other parts look at `category_sub` alone, whatever the category.
template <class Pictures>
QString countPercent(const Pictures& pictures) {
    bool timeline = false, shipping = false, stepping = false, arrival = false, installation = false,
         commissioning = false, running = false;
    for (const auto& p : pictures) {
        const QString category = p.category.value_or(QString());
        const QString sub = p.categorySub.value_or(QString());
        timeline |= category == u"Timeline";
        shipping |= sub == u"Shipping";
        stepping |= sub == u"Stepping";
        arrival |= sub == u"Arrival";
        installation |= sub == u"Installation";
        commissioning |= sub == u"Commissioning Test";
        running |= sub == u"Running Test & Training";
    }
    const double t = timeline ? 100 : 0;
    const double l = 100.0 * (int(shipping) + int(stepping) + int(arrival));
    const double i = installation ? 100 : 0;
    const double c = 100.0 * (int(commissioning) + int(running));
    return QString::number(qint64((t + l / 3 + i + c / 2) / 4));
}

}  // namespace crmprogress
