/*
 * Stacks the picture, the question and the box of lines in one column and returns it without a
 * parent, so the caller must place it or delete it. Each part gets an object name, by which the
 * box's style also finds its target.
 */
#include "infrastructure/component/molekul/crm/view/removal_question.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget* removalQuestion(const QString& name, const QString& question, const QList<QPair<QString, QString>>& lines) {
    auto* body = new QWidget;
    body->setObjectName(name + QStringLiteral("Body"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    auto* icon = new KitLabel;
    icon->setObjectName(name + QStringLiteral("Icon"));
    icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_alert_delete.svg"), 120, std::nullopt, 2.0));
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    auto* text = new KitLabel(question);
    text->setObjectName(name + QStringLiteral("Question"));
    headingB3.copyWith(KitColor::darkText).applyTo(text);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    v->addWidget(text);
    auto* box = new QWidget;
    box->setObjectName(name + QStringLiteral("Box"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background on the box and off the labels inside it. `name` becomes
    // part of that selector, so it must be a valid id: "roof" gives "#roofBox{...}".
    box->setStyleSheet(QStringLiteral("#%1{background:%2;border-radius:8px}")
                           .arg(box->objectName(), KitColor::argb(KitColor::lightGrey).name()));
    auto* bv = new QVBoxLayout(box);
    bv->setContentsMargins(14, 10, 14, 10);
    bv->setSpacing(2);
    // The first line takes the heading style and the others the regular one. With no lines the box
    // is still added, showing only its margins.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto* line = new KitLabel(lines[i].first);
        line->setObjectName(lines[i].second);
        (i == 0 ? headingB5 : regular6).copyWith(KitColor::darkText).applyTo(line);
        line->setWordWrap(true);
        bv->addWidget(line);
    }
    v->addWidget(box);
    body->setMinimumWidth(420);
    return body;
}
