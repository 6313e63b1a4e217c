/*
 * Joins a framed line edit and a search button into one field over a painted shadow. Typed text is
 * copied to an optional controller and the controller's changes are copied back, while the search
 * callback runs only on a button click. The constructor does all the wiring; afterwards the widget
 * only paints its backdrop and returns its text.
 */
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"

#include "infrastructure/component/atom/textfield/field_frame.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace {
// Paints the grey end of the field behind the button, rounded on the right only so that it meets
// the left-rounded frame in a straight edge.
class SearchButtonBox : public QWidget {
public:
    explicit SearchButtonBox(QToolButton* button) {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(button, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(KitPaint::roundedPath(rect(), InputBorder::rightRounded(6)), KitColor::argb(KitColor::lightGrey));
    }
};
}  // namespace

InputVeltaroSufix::InputVeltaroSufix(Options o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("inputVeltaroSufix"));
    const int h = int(o.height);
    FieldFrame::Decoration d;
    d.border = InputBorder::leftRounded(6);
    d.resting = KitColor::argb(KitColor::lightGrey);
    d.focused = KitColor::argb(KitColor::darkText);
    d.paddingV = 0;
    auto* frame = new FieldFrame(d);
    edit_ = new QLineEdit;
    edit_->setObjectName(QStringLiteral("searchEditor"));
    edit_->setFrame(false);
    edit_->setPlaceholderText(o.hint.value_or(QString()));
    regular4.copyWith(KitColor::darkText).applyTo(edit_);
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, KitColor::argb(KitColor::grey));
    edit_->setPalette(pal);
    frame->setEditor(edit_, nullptr, nullptr);
    if (o.fillWidth) {
        frame->setFixedHeight(h);
        frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        frame->setFixedSize(int(o.width), h);
    }

    button_ = new QToolButton;
    button_->setObjectName(QStringLiteral("searchButton"));
    button_->setAutoRaise(true);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_search.svg"), 24, KitColor::argb(KitColor::grey), 2.0)));
    button_->setIconSize(QSize(24, 24));
    auto* box = new SearchButtonBox(button_);
    // At least 40 wide, however low the field is: height 32 gives 40 x 32, height 48 gives 48 x
    // 48.
    box->setFixedSize(qMax(h, 40), h);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);  // room for the shadow
    row->setSpacing(0);
    row->addWidget(frame, o.fillWidth ? 1 : 0);
    row->addWidget(box);
    // With a fixed width the layout decides the size: the default 200 x 40 frame, the 40-wide
    // button box and 2 of margin per side come to 244 x 44.
    setSizePolicy(o.fillWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);

    if (o.controller) {
        QPointer<TextEditingController> c = o.controller;
        // The controller's text is shown first, so a value set before the field existed is kept.
        edit_->setText(c->text());
        // textEdited comes only from the user's typing, not from setText, so text arriving from
        // the controller is not sent back to it. The controller is the connection's context, which
        // ends the link when it is destroyed.
        connect(edit_, &QLineEdit::textEdited, c, [c](const QString& t) {
            if (c) c->setText(t);
        });
        connect(c, &TextEditingController::textChanged, edit_, [this](const QString& t) {
            // The comparison matters while typing: the controller's echo of the same text would
            // otherwise be set again and throw the caret to the end.
            if (edit_->text() != t) edit_->setText(t);
        });
    }
    auto search = o.onSearch;
    connect(button_, &QToolButton::clicked, this, [search] {
        if (search) search();
    });
}

QString InputVeltaroSufix::text() const {
    return edit_->text();
}

void InputVeltaroSufix::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset equals the row's margins, so the white box lies exactly behind the frame and
    // button and the shadow falls in the 2 pixels around them.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    KitPaint::shadow(p, box, 6, 2, KitColor::argb(KitColor::darkText70));
    p.fillPath(KitPaint::roundedPath(box, 6), Qt::white);
}
