/*
 * Builds the body of the sort dialog and opens the dialog around it. A tap writes "asc" or "desc",
 * "date" or "created_at" into the caller's fields; both fields report their changes to one redraw,
 * which recolours the halves and swaps the radio icons. The widgets hold no choice of their own,
 * so a change made elsewhere shows as well. Taps take effect in the fields at once, and closing
 * the dialog does not undo them.
 */
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_sort_dialog.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

namespace {

KitButton::Look invoiceSortHalfLook(const QString& text, bool on) {
    KitButton::Look l;
    l.text = text;
    l.textStyle = headingSemi5;
    l.textColor = KitColor::argb(on ? KitColor::brandRed : KitColor::grey);
    l.radius = 0;
    return l;
}

KitButton::Look invoiceSortRadioLook(bool on) {
    KitButton::Look l;
    l.icon = on ? QStringLiteral("assets/icons/ic_radioon.svg") : QStringLiteral("assets/icons/ic_radiooff.svg");
    l.iconWidth = 30;
    l.iconOnly = true;
    l.paddingH = 0;
    l.radius = 15;
    return l;
}

void paintInvoiceSortRule(QFrame* rule, bool on) {
    rule->setStyleSheet(QStringLiteral("background: %1;")
                            .arg(KitColor::argb(on ? KitColor::brandRed : KitColor::lightGrey).name()));
}

}  // namespace

namespace invoicesort {

QWidget* body(const Fields& f) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("invoiceSortBody"));
    body->setMinimumWidth(380);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // With no owner or field there is nothing to follow, so the caller gets a valid but empty
    // body.
    if (!f.owner || !f.sortType || !f.sortBy) return body;
    const Fields fields = f;
    // Makes the tap handler of one choice. It only writes and leaves the drawing to redraw; the
    // owner is checked at tap time because the field belongs to it and dies with it. The captured
    // text is a string literal, which lives for the whole run.
    auto write = [fields](qb::Rx<QString>* field, const char* value) {
        return [fields, field, value] {
            if (fields.owner) *field = QString::fromLatin1(value);
        };
    };

    struct Half {
        KitButton* button;
        QFrame* rule;
        QString text, value;
    };
    QList<Half> halves;
    auto* halvesRow = new QHBoxLayout;
    halvesRow->setSpacing(0);
    // std::tuple{...} turns the literals into const char*, so both entries have one type although
    // their texts differ in length; the braced list needs that.
    for (const auto& [text, value, name] : {std::tuple{"Ascending", "asc", "invoiceSortAscending"},
                                            std::tuple{"Descending", "desc", "invoiceSortDescending"}}) {
        auto* half = new QVBoxLayout;
        half->setSpacing(0);
        auto* button = new KitButton(invoiceSortHalfLook(QString::fromLatin1(text), false), write(f.sortType, value));
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        auto* rule = new QFrame;
        rule->setObjectName(QString::fromLatin1(name) + QStringLiteral("Rule"));
        rule->setFixedHeight(2);
        half->addWidget(button);
        half->addWidget(rule);
        halvesRow->addLayout(half, 1);
        halves.append({button, rule, QString::fromLatin1(text), QString::fromLatin1(value)});
    }
    column->addLayout(halvesRow);

    struct Radio {
        KitButton* icon;
        QString value;
    };
    QList<Radio> radios;
    for (const auto& [text, value, name] : {std::tuple{"Date", "date", "invoiceSortDate"},
                                            std::tuple{"Most recent", "created_at", "invoiceSortMostRecent"}}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* icon = new KitButton(invoiceSortRadioLook(false), write(f.sortBy, value));
        icon->setObjectName(QString::fromLatin1(name));
        icon->setFixedSize(30, 30);
        icon->setCursor(Qt::PointingHandCursor);
        auto* label = new KitLabel(QString::fromLatin1(text));
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        regular4.copyWith(KitColor::darkText).applyTo(label);
        row->addWidget(icon);
        row->addWidget(label, 1);
        column->addLayout(row);
        radios.append({icon, QString::fromLatin1(value)});
    }

    // Works on copies of the two lists, since the originals end with this function while the
    // listeners live on. With sort type "desc" the Descending half and its rule turn red and the
    // other pair grey; a value that matches neither leaves both unlit.
    auto redraw = [fields, halves, radios] {
        if (!fields.owner) return;
        const QString type = (*fields.sortType)();
        const QString by = (*fields.sortBy)();
        for (const Half& h : halves) {
            h.button->setLook(invoiceSortHalfLook(h.text, type == h.value));
            paintInvoiceSortRule(h.rule, type == h.value);
        }
        for (const Radio& r : radios) r.icon->setLook(invoiceSortRadioLook(by == r.value));
    };
    f.sortType->listen(body, redraw);
    f.sortBy->listen(body, redraw);
    // Every button was made unlit, so this first call shows the stored choice.
    redraw();
    return body;
}

int show(const Fields& fields, std::function<void()> onDone, std::function<void()> onReset) {
    // Shared with the close handler, which is made before the dialog has returned its route id.
    auto route = std::make_shared<int>(0);
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Sort and Filter");
    o.onCloseTitleHeading = close;
    o.column = body(fields);
    o.stringConfirm = QStringLiteral("Reset");
    o.onConfirm = [close, onReset] {
        close();
        if (onReset) onReset();
    };
    o.stringCancel = QStringLiteral("Done");
    o.onCancel = [close, onDone] {
        close();
        if (onDone) onDone();
    };
    // A tap beside the dialog is ruled out as a way to close it, leaving the two buttons and the
    // close mark.
    o.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}

}  // namespace invoicesort
