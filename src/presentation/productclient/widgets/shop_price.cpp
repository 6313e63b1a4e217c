/*
 * Reads server price texts as numbers and formats amounts as rupiah.
 */
#include "presentation/productclient/widgets/shop_price.h"

#include "infrastructure/component/extentions/format_number.h"

#include <QLocale>

double ShopPrice::amountOf(const std::optional<QString>& text) {
    if (!text) return 0;
    QString t = *text;
    t.remove(QStringLiteral(".00"));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

QString ShopPrice::idr(double value) { return QStringLiteral("IDR ") + FormatNumber::convertToComa(value, 0); }

QString ShopPrice::idrWhole(qint64 value) {
    // The fixed locale keeps the grouping independent of the system's settings.
    static const QLocale indonesian(QLocale::Indonesian);
    return QStringLiteral("IDR ") + indonesian.toString(qlonglong(value));
}
