/*
 * Builds the dialog's content as one column: picture, texts, and a centred row of two buttons. The
 * caller chooses the second button's wording through exitApp and supplies what both buttons do.
 * Nothing here opens or closes a dialog, so that is left to the caller and its callbacks.
 */
#include "infrastructure/component/molekul/login/update_dialog.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The label starts without a parent; adding it to the column hands it to the body, which then
// deletes it.
QLabel* text(const QString& t, const TextStyle& style, const QString& name) {
    auto* l = new KitLabel(t);
    l->setObjectName(name);
    style.copyWith(KitColor::darkText).applyTo(l);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}
}  // namespace

// The returned body has no parent, so the caller must take ownership of it. The labels and buttons
// belong to the body through its layouts.
QWidget* UpdateDialog::build(const login::VersionAppResponse::Version& version, bool exitApp, std::function<void()> onUpdate,
                             std::function<void()> onSecond) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("updateDialog"));
    body->setMinimumWidth(420);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* picture = new KitLabel;
    picture->setObjectName(QStringLiteral("updatePicture"));
    picture->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_update.svg"), 150, std::nullopt, body->devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    column->addSpacing(20);
    column->addWidget(text(QStringLiteral("Update Notice"), headingB2, "updateHeading"));
    column->addSpacing(10);
    column->addWidget(text(QStringLiteral("For more features and a better\nuser experience, upgrade your app please."),
                           regular4, "updateText"));
    column->addSpacing(20);
    // An unset version prints the word "null": "2.1" gives "What's New (2.1)", no value gives
    // "What's New (null)". The description below falls back the same way.
    column->addWidget(text(QStringLiteral("What's New (") + version.versions.value_or(QStringLiteral("null")) + u')',
                           headingB3, "updateWhatsNew"));
    column->addSpacing(10);
    column->addWidget(text(version.description.value_or(QStringLiteral("null")), regular4, "updateDescription"));
    column->addSpacing(30);

    ElevatedVeltaroButton::Options update;
    update.text = QStringLiteral("Update Now");
    update.textStyle = headingSemi3.copyWith(KitColor::white);
    update.backgroundColor = KitColor::brandRed;
    update.onPressed = std::move(onUpdate);
    update.width = 150;
    update.height = 40;
    update.shape = 18;
    auto* updateButton = new ElevatedVeltaroButton(update);
    updateButton->setObjectName(QStringLiteral("updateNowButton"));

    OutlinedVeltaroButton::Options second;
    // exitApp changes only this wording and the object name. onSecond is used as given in both
    // cases, so the caller must pass an action that fits the label.
    second.text = exitApp ? QStringLiteral("Exit App") : QStringLiteral("Not Now");
    second.textStyle = headingSemi3.copyWith(KitColor::brandRed);
    second.borderColor = KitColor::brandRed;
    second.onPressed = std::move(onSecond);
    second.width = 150;
    second.height = 40;
    second.shape = 18;
    auto* secondButton = new OutlinedVeltaroButton(second);
    secondButton->setObjectName(exitApp ? QStringLiteral("exitAppButton") : QStringLiteral("notNowButton"));

    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    // The stretches at both ends keep the pair centred. The buttons and their gap take 150 + 20 +
    // 150 = 320 pixels, which fits the body's minimum width of 420.
    row->addStretch();
    row->addWidget(updateButton);
    row->addWidget(secondButton);
    row->addStretch();
    column->addLayout(row);
    return body;
}
