/*
 * Builds the content of the media dialogs as plain widgets and hands it to DialogVeltaro, whose
 * route id goes back to the caller. Both dialogs pass through one helper that sets the bare look
 * and the close on an outside click; the document view is returned as a widget for the caller to
 * place. Nothing is kept between calls: what a button does comes in as a callback, and the video
 * dialog holds only a guarded pointer to a player it does not own.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_dialogs.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/extentions/launch_in_browser.h"
#include "infrastructure/component/extentions/open_file.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/player.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The label comes back without a parent, so whoever asks for a mark must put it in a layout or
// give it a parent.
QLabel* mark(const char* asset, int size, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(Assets::svg(QString::fromLatin1(asset), size, std::nullopt, 2.0));
    return l;
}

// The fixed 160 by 30 keeps "Open Document" and "Save Document" equal in size when they stand side
// by side.
ElevatedVeltaroButton* button(const QString& text, QRgb background, QRgb foreground, const char* name,
                              std::function<void()> onPressed) {
    auto* b = new ElevatedVeltaroButton({.text = text,
                                         .textStyle = headingSemi5,
                                         .textColor = foreground,
                                         .backgroundColor = background,
                                         .onPressed = std::move(onPressed),
                                         .width = 160,
                                         .height = 30});
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A dialog without heading, divider or buttons that a click outside closes.
int bareDialog(QWidget* content, std::function<void()> onClosed) {
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                             {.hideDivider = true, .column = content, .hide = false, .barrierDismissible = true},
                                             std::move(onClosed));
}

}  // namespace

int SurveyMediaDialogs::videoDialog(qb::Player* player) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("mediaVideoDialog"));
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    auto* view = new VideoView(player);
    view->setObjectName(QStringLiteral("mediaVideoDialogView"));
    view->setFixedSize(kVideoSide, kVideoSide);
    v->addWidget(view, 0, Qt::AlignCenter);
    // The guarded pointer matters because the player may be destroyed while the dialog is still
    // open; closing the dialog then does nothing.
    return bareDialog(content, [p = QPointer<qb::Player>(player)] {
        if (p) p->pause();
    });
}

int SurveyMediaDialogs::documentDialog(std::function<void()> onOpen) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("mediaDocumentDialog"));
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(button(QStringLiteral("Open Document"), KitColor::white, KitColor::darkText, "mediaOpenDocument",
                        [onOpen = std::move(onOpen)] {
                            // Calling an empty std::function throws, so the check is what lets
                            // `onOpen` be left out.
                            if (onOpen) onOpen();
                        }),
                 0, Qt::AlignCenter);
    return bareDialog(content, {});
}

QWidget* SurveyMediaDialogs::documentView(std::function<void()> onOpen, std::function<void()> onSave) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("mediaDocumentView"));
    // A plain child widget paints its palette's Window colour only with this flag; without it the
    // light grey set below would not show.
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(KitColor::lightGrey));
    box->setPalette(p);
    auto* v = new QVBoxLayout(box);
    // This stretch and the one at the end share the spare height, which keeps the mark and the
    // buttons together in the middle.
    v->addStretch();
    v->addWidget(documentMark(100), 0, Qt::AlignCenter);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch();
    // Wraps a callback so that an empty one makes a click without effect instead of a throw.
    const auto run = [](std::function<void()> f) {
        return [f = std::move(f)] {
            if (f) f();
        };
    };
    row->addWidget(button(QStringLiteral("Open Document"), KitColor::white, KitColor::darkText, "mediaOpenDocument",
                          run(std::move(onOpen))));
    row->addWidget(button(QStringLiteral("Save Document"), KitColor::brandRed, KitColor::white, "mediaSaveDocument",
                          run(std::move(onSave))));
    row->addStretch();
    v->addLayout(row);
    v->addStretch();
    return box;
}

// `picked` decides how the text is read: a local path goes on as it is, an address is parsed into
// a QUrl first. The result of either call is dropped, so a caller cannot tell whether anything
// opened.
void SurveyMediaDialogs::openDocument(const QString& urlOrPath, bool picked) {
    if (picked) (void)_openFile(urlOrPath);
    else (void)_launchInBrowser(QUrl(urlOrPath));
}

QLabel* SurveyMediaDialogs::videoMark(int size) {
    return mark("assets/icons/ic_play_circle.svg", size, "mediaVideoMark");
}

QLabel* SurveyMediaDialogs::documentMark(int size) {
    return mark("assets/icons/ic_chatdocument.svg", size, "mediaDocumentMark");
}
