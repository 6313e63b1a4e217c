/*
 * Builds the one-line header that tells which sub category an item page belongs to. make() reads
 * the names from the record once, so the row doesn't follow later changes. The colour comes from
 * the main category's name, and a small private widget paints it.
 */
#include "infrastructure/component/molekul/product/view/product_path_header.h"

#include "datalayers/models/product/product_rows.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/productclient/widgets/main_category_color.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
// A filled circle of one fixed colour. Its square size matters, since the ellipse fills the whole
// rectangle and would be stretched otherwise.
class Dot : public QWidget {
public:
    explicit Dot(QRgb color) : color_(color) {
        setObjectName(QStringLiteral("productPathDot"));
        setFixedSize(25, 25);
    }
    QRgb color() const { return color_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // fromRgba() keeps the alpha part of the value, which the plain QColor constructor from a
        // QRgb would drop.
        p.setBrush(QColor::fromRgba(color_));
        p.drawEllipse(rect());
    }

private:
    QRgb color_;
};
}  // namespace

namespace ProductPathHeader {

QWidget* make(const product::DataSubCategory& sub) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("productPathHeader"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    // Stays empty when the sub category carries no main category. The colour lookup then gets no
    // name, and the trail for "Rice" reads "/  / Rice " instead of "/ Food / Rice ".
    const std::optional<QString> mainName = sub.category ? sub.category->name : std::nullopt;
    auto* dot = new Dot(MainCategoryColor::of(mainName));
    // Dot is private to this file, so its colour is also set as a property that can be read
    // through a plain QWidget.
    dot->setProperty("dotColor", QColor::fromRgba(dot->color()));
    line->addWidget(dot);
    auto* title = new KitLabel(QStringLiteral("Master Price "));
    title->setObjectName(QStringLiteral("productPathTitle"));
    TextStyle{25, QFont::Bold, KitColor::darkText}.applyTo(title);
    line->addWidget(title);
    auto* path = new KitLabel(QStringLiteral("/ ") + mainName.value_or(QString()) + QStringLiteral(" / ") +
                            sub.name.value_or(QString()) + QStringLiteral(" "));
    path->setObjectName(QStringLiteral("productPathTrail"));
    TextStyle{16, QFont::Bold, KitColor::darkText}.applyTo(path);
    line->addWidget(path, 0, Qt::AlignBottom);
    line->addStretch();
    return row;
}

}  // namespace ProductPathHeader
