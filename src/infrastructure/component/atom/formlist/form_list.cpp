#include "infrastructure/component/atom/formlist/form_list.h"

#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QString shown(const std::optional<QString>& v) {
    if (!v || *v == QLatin1String("null")) return {};
    return *v;
}

// A label cut after `lines` lines with an ellipsis.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(const QString& text, int lines) : QLabel(text), lines_(qMax(1, lines)) {
        setWordWrap(lines_ > 1);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        full_ = text;
    }
    // As wide as its whole text when there is room, narrower (cut) when there is not.
    void fitToText() {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QString fullText() const { return full_; }
    QSize sizeHint() const override {
        if (lines_ > 1) return QLabel::sizeHint();
        const QFontMetrics fm(font());
        return QSize(fm.horizontalAdvance(full_) + 1, fm.height());
    }
    QSize minimumSizeHint() const override {
        if (lines_ > 1) return QLabel::minimumSizeHint();
        return QSize(0, QFontMetrics(font()).height());
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        const QFontMetrics fm(font());
        if (lines_ == 1) {
            setText(fm.elidedText(full_, Qt::ElideRight, width()));
        } else {
            setMaximumHeight(fm.lineSpacing() * lines_ + 2);
        }
    }

private:
    int lines_;
    QString full_;
};
}  // namespace

FormList::FormList(Options o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("formList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    auto* caption = new ElidedLabel(o.label, 1);
    caption->fitToText();
    caption->setObjectName(QStringLiteral("formListLabel"));
    regular5.copyWith(KitColor::darkText125).applyTo(caption);
    top->addWidget(caption);
    paddingRowEnter.addTo(top);
    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("formListDivider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::darkText70));
    divider->setPalette(pal);
    top->addWidget(divider, 1, Qt::AlignVCenter);
    column->addLayout(top);
    paddingEnter.addTo(column);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    if (o.child) {
        row->addWidget(o.child, 1);
    } else {
        auto* values = new QVBoxLayout;
        values->setSpacing(0);
        value_ = new ElidedLabel(shown(o.value), o.maxLines);
        value_->setObjectName(QStringLiteral("formListValue"));
        TextStyle{14, QFont::DemiBold}.applyTo(value_);
        value_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        values->addWidget(value_);
        if (o.subValue) {
            sub_ = new QLabel(shown(o.subValue));
            sub_->setObjectName(QStringLiteral("formListSubValue"));
            TextStyle{12, QFont::Normal}.applyTo(sub_);
            sub_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            values->addWidget(sub_);
        }
        row->addLayout(values, 1);
    }
    if (o.edit) {
        edit_ = new TextButtonVeltaro({.text = QStringLiteral("Edit"),
                                       .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                       .onPressed = o.onEdit ? o.onEdit : [] {}});
        edit_->setObjectName(QStringLiteral("formListEdit"));
        row->addWidget(edit_, 0, Qt::AlignTop);
    }
    column->addLayout(row);
}
