/*
 * Shows the progress of a report request and offers its file for viewing or download. open wraps
 * buildContent's widget in a DialogVeltaro without that dialog's own button row. The content
 * listens to the source's printing flag and status, while the address is read only at a click.
 * PrintLink guards those later reads, since the source may be destroyed while the dialog is still
 * open.
 */
#include "infrastructure/component/atom/dialog/print_dialog.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dialog/print_source.h"
#include "infrastructure/component/atom/loading/circular_progress.h"
#include "infrastructure/component/extentions/launch_in_browser.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

// The source while it lives: its observable fields go with it, so their signal tells.
struct PrintLink {
    PrintSource* source = nullptr;
    // A QPointer turns null when its object is destroyed, which the raw source pointer cannot
    // show. This works because the signal lives no longer than the source.
    QPointer<qb::RxSignal> alive;
    PrintSource* get() const { return alive ? source : nullptr; }
};

// The address the buttons act on: none while a request runs or before one succeeded.
QString readyPrintUrl(const PrintLink& link) {
    PrintSource* s = link.get();
    // A gone source counts as having no address, so callers need just one check for an empty text.
    if (!s || s->isPrinting()()) return {};
    return s->printUrl()();
}

}  // namespace

QWidget* PrintDialog::buildContent(PrintSource& source) {
    // Made while the source is surely alive; the lambdas below keep copies of it instead of the
    // reference.
    const PrintLink link{&source, source.isPrinting().signal()};
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("printDialogContent"));
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* spinner = new CircularProgress(KitColor::brandRed);
    spinner->setObjectName(QStringLiteral("printDialogSpinner"));
    auto* spinnerGap = new QWidget;
    // A widget rather than layout spacing, so that it can be hidden together with the spinner.
    spinnerGap->setFixedHeight(20);
    v->addWidget(spinner, 0, Qt::AlignHCenter);
    v->addWidget(spinnerGap);

    auto* status = new KitLabel;
    status->setObjectName(QStringLiteral("printDialogStatus"));
    status->setAlignment(Qt::AlignCenter);
    status->setWordWrap(true);
    headingB4.copyWith(KitColor::darkText).applyTo(status);
    v->addWidget(status);
    v->addSpacing(20);

    QWidget* context = content;
    auto* view = new OutlinedVeltaroButton({.text = QStringLiteral("View PDF"),
                                            .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                            .borderColor = KitColor::brandRed,
                                            .onPressed =
                                                [link] {
                                                    const QString url = readyPrintUrl(link);
                                                    // The button stays enabled throughout; a click
                                                    // without a ready address simply does nothing.
                                                    if (!url.isEmpty()) _launchInBrowser(QUrl(url));
                                                },
                                            .width = 150,
                                            .height = 40});
    view->setObjectName(QStringLiteral("printViewPdf"));
    auto* download = new ElevatedVeltaroButton({.text = QStringLiteral("Download PDF"),
                                                .textStyle = headingSemi5,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::brandRed,
                                                .onPressed =
                                                    [link, context] {
                                                        const QString url = readyPrintUrl(link);
                                                        // A non-empty address also proves that the source is
                                                        // alive, which is why link.get() is used below
                                                        // without a null check. The returned task is not
                                                        // awaited, so the click handler ends without its
                                                        // result.
                                                        if (!url.isEmpty())
                                                            link.get()->downloadAndSaveFiles(context, {url});
                                                    },
                                                .width = 150,
                                                .height = 40});
    download->setObjectName(QStringLiteral("printDownloadPdf"));
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addStretch();
    row->addWidget(view);
    row->addWidget(download);
    row->addStretch();
    v->addLayout(row);

    // Reads the whole state afresh, so it does not matter which of the two observables changed or
    // in what order.
    auto show = [link, spinner, spinnerGap, status] {
        PrintSource* s = link.get();
        if (!s) return;
        const bool printing = s->isPrinting()();
        spinner->setVisible(printing);
        // Hidden along with the spinner; otherwise 20 of empty space would stay above the status.
        spinnerGap->setVisible(printing);
        status->setText(s->printStatus()());
    };
    // Shows the state found on opening, such as a request already running; the listeners take care
    // of later changes.
    show();
    source.isPrinting().listen(content, show);
    source.printStatus().listen(content, show);
    // DialogBodyScroll reads this minimum and widens the dialog to match.
    content->setMinimumWidth(400);
    return content;
}

int PrintDialog::open(PrintSource& source, const QString& title) {
    const PrintLink link{&source, source.isPrinting().signal()};
    // The close handler is copied into the options before the route exists. The shared holder lets
    // it see the id filled in later; a plain int captured by value would stay 0.
    auto routeId = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = title;
    o.onCloseTitleHeading = [link, routeId] {
        PrintSource* s = link.get();
        // During a request the close icon does nothing. Once the source is gone no request can
        // hold the dialog, so closing goes ahead.
        if (s && s->isPrinting()()) return;
        // Closes by id, so a route that came to lie above is not popped in its place.
        qb::Navigator::instance().popRoute(*routeId);
    };
    o.column = buildContent(source);
    // The content brings its own two buttons, so the standard row is left out.
    o.hide = false;
    o.barrierDismissible = false;
    *routeId = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *routeId;
}
