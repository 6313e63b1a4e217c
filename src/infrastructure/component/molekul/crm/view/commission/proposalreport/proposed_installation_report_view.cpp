/*
 * Shows an engineering report in two stacked sections, pictures with descriptions above and report
 * files below, along with the dialogs that play, upload, list and delete them. Each section is
 * cleared and built again when the host's list for it changes. A picture's address waits on its
 * widget until the entry scrolls into sight. What the user may do depends on the variant and on
 * whether pruning_ and writes_ were given. The dialog callbacks that use the view hold it in a
 * QPointer and test it first, since it may go while a dialog is open.
 */
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"

#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/image/image_load_failed_card.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_parts.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_dialogs.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/player.h"
#include "platform/rx.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/molekul/crm/view/attach_picture_frame.h"
#include "platform/navigator.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/engineering_report_host.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kTileWidth = 200;
constexpr int kTileHeight = 150;
// Name of the dynamic property that holds a picture's address until it is wanted: mediaTile() sets
// it, loadVisible() takes it off. A picture without it has already been given its address.
constexpr const char* kPendingUrl = "pendingUrl";

// Returned without a parent; the layout it is added to supplies one.
QLabel* installLabel(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new KitLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.copyWith(KitColor::darkText).applyTo(l);
    return l;
}

// Empties a layout at any depth. A nested layout is its own item, so its contents go first and
// deleting the item then deletes the layout itself. A widget is not owned by its item and is
// deleted separately; for stretches and nested layouts that pointer is null and the delete does
// nothing.
void clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout()) clear(inner);
        delete item->widget();
        delete item;
    }
}

// A white kit card 200 by 150 that runs `onTap` when clicked anywhere on it.
class MediaTile : public QWidget {
public:
    MediaTile(QWidget* content, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        auto* card = new CardVeltaro({.child = content});
        v->addWidget(card);
        setFixedSize(kTileWidth, kTileHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Accepting the press makes this tile the receiver of the matching release; an ignored press
    // would pass on to the parent and the click would be lost.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release must fall inside the tile, so a press can be called off by dragging away. An
        // empty onTap_ is passed over, as calling an empty std::function throws.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// Wrapped text of at most `lines` lines; the last one shown ends in an ellipsis when text is cut.
class LinesLabel : public KitLabel {
public:
    LinesLabel(const QString& text, int lines) : full_(text), lines_(lines) {
        setWordWrap(true);
        // Ignoring the text's own width lets the layout decide it, so a long description cannot
        // push the entry wider.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The uncut text stays readable here after text() has been shortened.
        setProperty("fullText", text);
        setText(text);
    }

protected:
    // The cut depends on the width, so it is made again at each resize. It starts from full_, not
    // from the text now shown; otherwise words lost in a narrow window would not come back in a
    // wide one.
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        setText(cut(width()));
    }

private:
    // Lays the text out line by line, as the label would wrap it, and keeps at most lines_ of
    // them. If they reach the end of the text it is returned whole. With 100 characters, 30 to a
    // line and three lines allowed, the kept lines start at 0, 30 and 60 and end is 90; as 90 is
    // below 100, the text from 60 on is elided into the third line.
    QString cut(int width) const {
        if (width <= 0) return full_;
        QTextLayout layout(full_, font());
        layout.beginLayout();
        QStringList shown;
        int end = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A line has no extent until its width is set, and the next createLine() starts where
            // this one ends, so the width comes before anything else is done with the line.
            line.setLineWidth(width);
            // Stops on the first line too many, before end moves, so end marks where the kept
            // lines stop.
            if (shown.size() == lines_) break;
            shown << full_.mid(line.textStart(), line.textLength());
            end = line.textStart() + line.textLength();
        }
        layout.endLayout();
        if (end >= full_.size()) return full_;
        // Cut: the last kept line takes the rest and is elided to the width.
        shown.last() = fontMetrics().elidedText(full_.mid(end - shown.last().size()), Qt::ElideRight, width);
        // Joined without separators: the pieces keep their own spaces and the label wraps them
        // again.
        return shown.join(QString());
    }

    QString full_;
    int lines_;
};

// The description is an untyped value. A string is shown as it is, even an empty one; null gives
// the placeholder; anything else is shown as its JSON text, so the number 12 appears as "12".
QString descText(const qb::Any& desc) {
    if (desc.is_string()) return QString::fromStdString(desc.get<std::string>());
    if (desc.is_null()) return QStringLiteral("No description available for this picture");
    return QString::fromStdString(desc.dump());
}

// Height of one history slot, of which 6 pixels are the gap below the card. Three slots take 198,
// which fits under kHistoryMax; four would take 264, so from there on the box scrolls.
constexpr int kHistoryRow = 66;
constexpr int kHistoryMax = 200;
constexpr int kHistoryWidth = 430;
const char* const kDateFormat = "dd MMMM yyyy - HH:mm:ss";

QString reportFileDate(const crm::lead_document::Datum& file) {
    return FormatTimeString::asSent(file.createdAt.value_or(QString()), QString::fromLatin1(kDateFormat));
}

// Zero stands for no route yet. The dialogs' callbacks are made before the dialog has returned its
// route number, so they may hold a zero, which must not reach popRoute.
void closeRoute(int route) {
    if (route) qb::Navigator::instance().popRoute(route);
}

QLabel* fieldHeading(const QString& text, const char* name) {
    return installLabel(text, headingSemi5, name);
}

}  // namespace

// The plain report gets neither pruning nor writes, which leaves out the add and delete controls.
// Opening the newest file and saving the pictures remain.
ProposedInstallationReportView::ProposedInstallationReportView(EngineeringReportHost& host, QWidget* parent)
    : ProposedInstallationReportView(host, Variant::Report, nullptr, nullptr, parent) {}

// Builds the fixed frame and the two section layouts once; later rebuilds replace only what is
// inside them. pruning and writes may be null and are not owned, so when given they must live as
// long as the view uses them.
ProposedInstallationReportView::ProposedInstallationReportView(EngineeringReportHost& host, Variant variant,
                                                               EngineeringReportPruning* pruning,
                                                               EngineeringReportWrites* writes, QWidget* parent)
    : QWidget(parent), host_(host), variant_(variant), pruning_(pruning), writes_(writes) {
    setObjectName(QStringLiteral("ProposedInstallationReportView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("engineeringReportArea"));
    // A plain QWidget does not paint its palette's window colour unless this is on.
    area->setAutoFillBackground(true);
    QPalette p = area->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(KitColor::lightGrey));
    area->setPalette(p);
    auto* sections = new QVBoxLayout(area);
    sections->setContentsMargins(10, 10, 10, 10);
    auto* report = new QWidget;
    report->setObjectName(QStringLiteral("engineeringReportSection"));
    reportSection_ = new QVBoxLayout(report);
    reportSection_->setContentsMargins(0, 0, 0, 0);
    auto* files = new QWidget;
    files->setObjectName(QStringLiteral("engineeringReportFilesSection"));
    filesSection_ = new QVBoxLayout(files);
    filesSection_->setContentsMargins(0, 0, 0, 0);
    // Stretch factors of 7 and 3 share the height: about 700 and 300 pixels of 1000, as far as
    // minimum sizes allow.
    sections->addWidget(report, 7);
    sections->addWidget(files, 3);
    auto* card = new CardVeltaro({.child = area});
    outer->addWidget(card);

    // The sections are filled before listening starts, so values the host already holds are shown
    // without waiting for a change.
    rebuildEntries();
    rebuildFiles();
    host_.proposedInstallation().listen(this, [this] { rebuildEntries(); });
    host_.engineerReportFile().listen(this, [this] {
        rebuildFiles();
        // The pictures' empty state names what is missing, the file included.
        if (host_.proposedInstallation()().isEmpty()) rebuildEntries();
    });
}

ProposedInstallationReportView::~ProposedInstallationReportView() = default;

// Decides by the file name alone and serves both stored addresses and local paths. Pictures are
// tested before videos, and whatever neither test accepts counts as a document.
ProposedInstallationReportView::MediaKind ProposedInstallationReportView::kindOf(const QString& image) {
    if (isImageFile(image)) return MediaKind::Picture;
    if (isVideoFile(image)) return MediaKind::Video;
    return MediaKind::Document;
}

// The tile and the full-screen picture must name the same group; both take it from here.
QString ProposedInstallationReportView::cacheGroup() {
    return QStringLiteral("ProposedInstallation");
}

// `files` counts the newest one too, which has its own box, so one is taken off first. One file
// gives 0, three give 2 x 66 = 132, four give 198, and five or more stay at 200 and scroll.
int ProposedInstallationReportView::historyHeight(int files) {
    const int older = files - 1;
    if (older <= 0) return 0;
    return older <= 3 ? kHistoryRow * older : kHistoryMax;
}

// Decides whether the delete control is built, not whether the host will carry out the deletion.
// The plain report refuses, the proposal page needs only pruning_, and the jobs page lets users
// remove just what they uploaded themselves.
bool ProposedInstallationReportView::mayRemove(const QString& createdBy) const {
    switch (variant_) {
    case Variant::Report: return false;
    case Variant::Proposal: return pruning_ != nullptr;
    case Variant::MyJobs: {
        if (!writes_) return false;
        const QString user = writes_->engineeringReportUser()();
        // Callers turn a missing creator into an empty string. Without the empty test an unknown
        // user would match such entries and be offered their deletion.
        return !user.isEmpty() && user == createdBy;
    }
    }
    return false;
}

// Builds the upper section anew: header with its buttons, divider, then either the empty state or
// the scrolling list. Tiles start without their pictures, so a rebuild ends by scheduling a load
// for those in view.
void ProposedInstallationReportView::rebuildEntries() {
    // The old list is let go before it is deleted: its viewport's last events, sent while the
    // list is part-way through its destruction, must not reach the filter that measures it.
    if (scroll_) scroll_->viewport()->removeEventFilter(this);
    // Cleared before the list is deleted, so a load already queued, or an event arriving now,
    // finds no list instead of a deleted one. It stays null when there are no entries.
    scroll_ = nullptr;
    clear(reportSection_);
    const auto& entries = host_.proposedInstallation()();
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(installLabel(QStringLiteral("Engineering Report"), headingB2, "engineeringReportHeading"));
    header->addStretch();
    // The add button follows writes_ rather than the variant, because the dialog it opens works
    // through that pointer.
    if (writes_) {
        auto* add = new ElevatedVeltaroButton({.text = QStringLiteral("Add Picture"),
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = KitColor::darkText,
                                               .onPressed = [this] { openPictureUpload(); },
                                               .width = 150,
                                               .height = 40,
                                               .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                               .iconWidth = 16,
                                               .iconColor = KitColor::white});
        add->setObjectName(QStringLiteral("addPictureButton"));
        header->addWidget(add);
    }
    if (!entries.isEmpty() && variant_ != Variant::Proposal) {
        auto* save = new ElevatedVeltaroButton({.text = QStringLiteral("Save Picture"),
                                                .textStyle = headingSemi5,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::brandRed,
                                                .onPressed = [this] { savePictures(); },
                                                .width = 140,
                                                .height = 40});
        save->setObjectName(QStringLiteral("savePictureButton"));
        header->addWidget(save);
    }
    auto* headerRow = new QWidget;
    headerRow->setObjectName(QStringLiteral("engineeringReportHeader"));
    headerRow->setLayout(header);
    // Set after the layout has been given to its widget; zero margins line the header up with the
    // divider and list below.
    header->setContentsMargins(0, 0, 0, 0);
    reportSection_->addWidget(headerRow);
    reportSection_->addWidget(gridparts::divider(1));
    if (entries.isEmpty()) {
        // With a report file listed below, only the pictures are still missing.
        const bool fileListed = !host_.engineerReportFile()().isEmpty();
        auto* blank = new ScreenBlank({.title = fileListed ? QStringLiteral("No picture attached")
                                                           : QStringLiteral("No report attached"),
                                       .desc = fileListed ? QStringLiteral("Waiting for Engineer to upload pictures")
                                                          : QStringLiteral("Waiting for Engineer to upload pictures or file"),
                                       .icon = QStringLiteral("assets/icons/ic_waiting_task.svg"),
                                       .iconWidth = 120});
        blank->setObjectName(QStringLiteral("noReportAttached"));
        reportSection_->addWidget(blank, 1);
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("engineeringReportList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* v = new QVBoxLayout(list);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    // Entries are built by index, in the host's order.
    for (int i = 0; i < entries.size(); ++i) v->addWidget(entry(i));
    v->addStretch();
    scroll->setWidget(list);
    // A taller viewport can reveal entries without any scrolling, so its resizes are watched as
    // well as the scroll bar.
    scroll->viewport()->installEventFilter(this);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { loadVisible(); });
    reportSection_->addWidget(scroll, 1);
    scroll_ = scroll;
    // Deferred because the new entries have no positions until the layout has run.
    scheduleLoadVisible();
}

// One entry: title, framed media tile on the left, description card on the right and, where
// allowed, the remove button under it. Missing texts become empty strings, and an entry without an
// image still gets a tile, of whatever kind kindOf() gives an empty name.
QWidget* ProposedInstallationReportView::entry(int index) {
    const auto& e = host_.proposedInstallation()().at(index);
    const QString image = e.image.value_or(QString());
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("engineeringReportEntry"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(10, 10, 10, 10);
    v->addWidget(installLabel(e.categorySub.value_or(QString()), headingB4.withWeight(QFont::DemiBold), "entryTitle"));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* frame = new DashedFrame;
    frame->setObjectName(QStringLiteral("entryMediaFrame"));
    frame->body()->addWidget(mediaTile(image));
    // Top alignment keeps the frame at its own height when the right side is taller.
    row->addWidget(frame, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    auto* inner = new QWidget;
    auto* text = new QVBoxLayout(inner);
    text->setContentsMargins(20, 20, 20, 30);
    text->addWidget(installLabel(QStringLiteral("Description"), headingSemi3, "entryDescriptionHeading"));
    text->addWidget(gridparts::divider(1));
    auto* body = new LinesLabel(descText(e.desc), 3);
    body->setObjectName(QStringLiteral("entryDescription"));
    regular5.copyWith(KitColor::darkText).applyTo(body);
    text->addWidget(body);
    auto* card = new CardVeltaro({.child = inner, .radius = 16});
    card->setObjectName(QStringLiteral("entryDescriptionCard"));
    right->addWidget(card);
    if (mayRemove(e.createdBy.value_or(QString()))) {
        // The id is copied, since the host may replace its list between building the button and
        // the click.
        const QString id = e.id.value_or(QString());
        auto* remove = new TextButtonVeltaro({.text = QStringLiteral("Remove Subject"),
                                              .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                              .onPressed = [this, id] { askRemovePicture(id); },
                                              .icon = QStringLiteral("assets/icons/ic_delete.svg"),
                                              .iconWidth = 14,
                                              .iconColor = KitColor::brandRed});
        remove->setObjectName(QStringLiteral("removeSubjectButton"));
        right->addWidget(remove, 0, Qt::AlignRight);
    }
    right->addStretch();
    row->addLayout(right, 1);
    v->addLayout(row);
    return w;
}

// Picks the tile by file kind. Each click handler keeps its own copy of the address, so it does
// not look back into the host's list, which may have changed by then.
QWidget* ProposedInstallationReportView::mediaTile(const QString& image) {
    switch (kindOf(image)) {
    case MediaKind::Picture: {
        auto* picture = new NetworkPicture;
        picture->setObjectName(QStringLiteral("entryPicture"));
        picture->setCacheGroup(cacheGroup());
        picture->setFit(NetworkPicture::Fit::Contain);
        picture->setLoadStateBuilder(imageLoadFailedCard);
        // The address is set once the entry comes into sight.
        picture->setProperty(kPendingUrl, image);
        auto* tile = new MediaTile(picture, [image] {
            FullScreenPicture::open({.url = image, .cacheGroup = cacheGroup(),
                                     .fallbackSvg = QStringLiteral("assets/icons/ic_no_imagesurvey.svg")});
        });
        tile->setObjectName(QStringLiteral("pictureTile"));
        return tile;
    }
    case MediaKind::Video: {
        QPointer<ProposedInstallationReportView> self(this);
        auto* tile = new MediaTile(SurveyMediaDialogs::videoMark(48), [self, image] {
            if (self) self->openVideo(image);
        });
        tile->setObjectName(QStringLiteral("videoTile"));
        return tile;
    }
    case MediaKind::Document: break;
    }
    // The report tab's "Open Document" opens nothing; the other hosts open the stored file in
    // the browser.
    std::function<void()> open;
    // When `open` is left empty, the empty function is what documentDialog receives, so the
    // variant is settled here and not in the dialog.
    if (variant_ != Variant::Report) open = [image] { SurveyMediaDialogs::openDocument(image, false); };
    auto* tile = new MediaTile(SurveyMediaDialogs::documentMark(48), [open] { SurveyMediaDialogs::documentDialog(open); });
    tile->setObjectName(QStringLiteral("documentTile"));
    return tile;
}

// Makes the player on first use and keeps it in player_, which stays the owner of the pointer
// returned. Report videos and picked videos share this one player. Creation may yield null, so
// callers test the result before using it.
qb::Player* ProposedInstallationReportView::ensurePlayer() {
    if (!player_) player_ = qb::Player::create();
    return player_.get();
}

// Does not go through ensurePlayer(), so closing a dialog that played nothing creates no player.
void ProposedInstallationReportView::pausePlayer() {
    if (player_) player_->pause();
}

// The address is loaded and started before the dialog opens. A second video goes through the same
// player instead of getting one of its own.
void ProposedInstallationReportView::openVideo(const QString& url) {
    if (qb::Player* player = ensurePlayer()) {
        player->openUrl(QUrl(url));
        player->play();
    }
    SurveyMediaDialogs::videoDialog(player_.get());
}

// Reads the host's list at the click, not at the time the button was built. One string goes in per
// entry: three entries, one of them without an image, give three strings with one empty.
void ProposedInstallationReportView::savePictures() {
    QStringList urls;
    for (const auto& e : host_.proposedInstallation()()) urls << e.image.value_or(QString());
    // The download routine reports for itself.
    host_.downloadAndSaveFiles(window(), urls);
}

// Only asks; the deletion starts on confirmation. Nothing is taken off the screen here: the entry
// goes when the host's list changes and rebuildEntries() runs.
void ProposedInstallationReportView::askRemovePicture(const QString& id) {
    if (!pruning_) return;
    QPointer<ProposedInstallationReportView> self(this);
    EngineeringReportPruning* pruning = pruning_;
    gridparts::deleteAlert(
        QStringLiteral("Are you sure want to delete 3D Picture ?"),
        [self, pruning, id] {
            // `self` also stands in for `pruning`, a raw pointer that cannot be tested itself:
            // once the view is gone the pointer is left untouched.
            if (self) pruning->fetchDeleteImageProposedInstallation(id);
        },
        QStringLiteral("assets/icons/ic_alert_delete.svg"));
}

// Asks before deleting a report file and shows the file's date as the detail, since the date is
// also what its row shows. Like the picture deletion, it leaves the update of the lists to the
// host's change signal.
void ProposedInstallationReportView::askDeleteFile(const QString& id, const QString& date) {
    if (!pruning_) return;
    QPointer<ProposedInstallationReportView> self(this);
    EngineeringReportPruning* pruning = pruning_;
    // The route number is known only after the dialog has opened, yet the callbacks must be made
    // before. They share this int, which is filled in when confirmationDialog returns and lives as
    // long as a callback holds it.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.title = QStringLiteral("Are you sure to delete document ");
    o.desc = date;
    o.stringConfirm = QStringLiteral("Delete ");
    o.onConfirm = [route, self, pruning, id] {
        // The question is closed before the request starts, so whatever the host shows next does
        // not land on top of it.
        closeRoute(*route);
        if (self) pruning->fetchDeleteDocument(id);
    };
    o.stringCancel = QStringLiteral("Cancel");
    o.onCancel = [route] { closeRoute(*route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
}

// Builds one file's card for both the files section and the history dialog; the caller decides
// about the delete button. The row copies the address, id and date, so it does not depend on
// `file` after this returns.
QWidget* ProposedInstallationReportView::fileRow(const crm::lead_document::Datum& file, bool withDelete) {
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(SurveyMediaDialogs::documentMark(30));
    const QString date = reportFileDate(file);
    row->addWidget(installLabel(date, headingB4.withWeight(QFont::DemiBold), "reportFileDate"), 1);
    const QString url = file.file.value_or(QString());
    auto* open = new ElevatedVeltaroButton({.text = QStringLiteral("Open"),
                                            .textStyle = headingSemi5,
                                            .textColor = KitColor::white,
                                            .backgroundColor = KitColor::brandRed,
                                            .onPressed = [url] { (void)LaunchUrl::instance().launchURL(url); },
                                            .width = 80,
                                            .height = 30});
    open->setObjectName(QStringLiteral("openReportFile"));
    row->addWidget(open);
    if (withDelete) {
        const QString id = file.id.value_or(QString());
        // The row may sit in the history dialog, outside this view, and so can outlast it.
        QPointer<ProposedInstallationReportView> self(this);
        auto* del = new ElevatedVeltaroButton({.text = QString(),
                                               .textStyle = headingSemi5,
                                               .backgroundColor = KitColor::darkText,
                                               .onPressed = [self, id, date] {
                                                   if (self) self->askDeleteFile(id, date);
                                               },
                                               .width = 45,
                                               .height = 30,
                                               .icon = QStringLiteral("assets/icons/ic_delete.svg"),
                                               .iconWidth = 12,
                                               .iconColor = KitColor::white,
                                               .iconOnly = true});
        del->setObjectName(QStringLiteral("deleteReportFile"));
        row->addWidget(del);
    }
    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(QStringLiteral("reportFileCard"));
    return card;
}

// Builds the lower section anew. The history button needs at least one file and a variant other
// than the plain report; adding files needs writes_.
void ProposedInstallationReportView::rebuildFiles() {
    clear(filesSection_);
    const auto& files = host_.engineerReportFile()();
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(10);
    header->addWidget(installLabel(QStringLiteral("Engineering Report Files"), headingB2, "engineeringReportFilesHeading"));
    header->addStretch();
    if (writes_) {
        auto* add = new ElevatedVeltaroButton({.text = QStringLiteral("Add Files"),
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = KitColor::darkText,
                                               .onPressed = [this] { openFileUpload(); },
                                               .width = 140,
                                               .height = 40,
                                               .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                               .iconWidth = 16,
                                               .iconColor = KitColor::white});
        add->setObjectName(QStringLiteral("addFilesButton"));
        header->addWidget(add);
    }
    if (variant_ != Variant::Report && !files.isEmpty()) {
        auto* history = new ElevatedVeltaroButton({.text = QStringLiteral("History"),
                                                   .textStyle = headingSemi5,
                                                   .textColor = KitColor::white,
                                                   .backgroundColor = KitColor::brandRed,
                                                   .onPressed = [this] { openHistory(); },
                                                   .width = 120,
                                                   .height = 40});
        history->setObjectName(QStringLiteral("historyButton"));
        header->addWidget(history);
    }
    auto* headerRow = new QWidget;
    headerRow->setObjectName(QStringLiteral("engineeringReportFilesHeader"));
    headerRow->setLayout(header);
    filesSection_->addWidget(headerRow);
    filesSection_->addWidget(gridparts::divider(1));
    if (files.isEmpty()) {
        auto* blank = new ScreenBlank({.title = QString(), .desc = QStringLiteral("Please upload PDF file of engineering report")});
        blank->setObjectName(QStringLiteral("noReportFile"));
        // One line in a small part of the height: its blank title and paddings would otherwise
        // bring a scroll bar beside a line that is fully in sight.
        blank->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        filesSection_->addWidget(blank, 1);
        return;
    }
    // The newest file only.
    auto* margin = new QVBoxLayout;
    margin->setContentsMargins(10, 10, 10, 10);
    // first() is valid here because the empty case has returned above. The newest file has no
    // delete button; deletion is offered in the history, for older files.
    margin->addWidget(fileRow(files.first(), false));
    filesSection_->addLayout(margin);
    filesSection_->addStretch();
}

// Returns the dialog's content, which refills itself while the dialog is open. After a deletion
// that changes the host's list, the rows and the box height are worked out again without closing
// the dialog.
QWidget* ProposedInstallationReportView::historyBody() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("historyBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    QPointer<ProposedInstallationReportView> self(this);
    auto fill = [self, v] {
        while (QLayoutItem* item = v->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                // A refill can start while a button of an old row is still handling its click.
                // Hiding takes the row off the screen at once; deleteLater puts off its
                // destruction until control is back in the event loop.
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        // With the view gone host_ may not be read, so the body is left empty.
        if (!self) return;
        // Taken by value, so the list stays the same through the whole fill.
        const auto files = self->host_.engineerReportFile()();
        v->addWidget(installLabel(QStringLiteral("In Client"), regular4, "inClientHeading"));
        auto* client = new QWidget;
        client->setObjectName(QStringLiteral("inClientBox"));
        client->setFixedSize(kHistoryWidth, 70);
        auto* cv = new QVBoxLayout(client);
        cv->setContentsMargins(0, 0, 0, 0);
        // The box has a fixed size and is added even without files, so the dialog keeps its shape.
        if (!files.isEmpty()) cv->addWidget(self->fileRow(files.first(), false));
        v->addWidget(client);
        // One file is the newest alone: no heading and no box of height 0 below it.
        if (files.size() < 2) return;
        v->addWidget(installLabel(QStringLiteral("History"), regular3, "historyHeading"));
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("historyBox"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedSize(kHistoryWidth, historyHeight(int(files.size())));
        auto* list = new QWidget;
        auto* lv = new QVBoxLayout(list);
        lv->setContentsMargins(0, 0, 0, 0);
        lv->setSpacing(0);
        // Starts at 1 because file 0 is already in the box above. With four files this makes three
        // slots, the count historyHeight() allowed for.
        for (int i = 1; i < files.size(); ++i) {
            auto* slot = new QWidget;
            slot->setObjectName(QStringLiteral("historyRow"));
            slot->setFixedHeight(kHistoryRow);
            auto* sv = new QVBoxLayout(slot);
            sv->setContentsMargins(0, 0, 0, 6);
            // Removal is judged file by file, so in the jobs variant one history can mix rows with
            // and without a delete button.
            sv->addWidget(self->fileRow(files.at(i), self->mayRemove(files.at(i).createdBy.value_or(QString()))));
            lv->addWidget(slot);
        }
        lv->addStretch();
        scroll->setWidget(list);
        v->addWidget(scroll);
    };
    fill();
    // The listener is tied to the body, not to the view: fill writes into the body's layout, so it
    // must stop when the dialog's content is destroyed.
    host_.engineerReportFile().listen(body, fill);
    return body;
}

// Returns the dialog's route number, by which it can be closed.
int ProposedInstallationReportView::openHistory() {
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Engineering Report Files");
    o.column = historyBody();
    o.hide = false;
    o.barrierDismissible = false;
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
}

// Previews a file still on this machine, so it uses setFile and openLocalFile where the report's
// own tiles use addresses. A picture can be zoomed, a video starts playing at once, and any other
// file gets a mark, its path and an open button.
QWidget* ProposedInstallationReportView::pickedPreview(const QString& path) {
    switch (kindOf(path)) {
    case MediaKind::Picture: {
        auto* picture = new ZoomablePicture;
        picture->setObjectName(QStringLiteral("pickedPicturePreview"));
        picture->setFixedHeight(200);
        picture->setFile(path);
        return picture;
    }
    case MediaKind::Video: {
        qb::Player* player = ensurePlayer();
        if (player) {
            player->openLocalFile(path);
            player->play();
        }
        auto* video = new VideoView(player);
        video->setObjectName(QStringLiteral("pickedVideoPreview"));
        video->setFixedSize(480, 200);
        return video;
    }
    case MediaKind::Document: break;
    }
    auto* doc = new QWidget;
    doc->setObjectName(QStringLiteral("pickedDocumentPreview"));
    auto* v = new QVBoxLayout(doc);
    v->setContentsMargins(0, 10, 0, 10);
    v->addWidget(SurveyMediaDialogs::documentMark(100), 0, Qt::AlignHCenter);
    auto* name = new KitLabel;
    name->setObjectName(QStringLiteral("pickedDocumentPath"));
    name->setFixedWidth(120);
    // The path is cut to the label's fixed 120 pixels; the tooltip carries the full one.
    name->setText(name->fontMetrics().elidedText(path, Qt::ElideRight, 120));
    name->setToolTip(KitText::toolTip(path));
    v->addWidget(name, 0, Qt::AlignHCenter);
    auto* open = new ElevatedVeltaroButton({.text = QStringLiteral("Open Document"),
                                            .textStyle = headingSemi5,
                                            .textColor = KitColor::darkText,
                                            .backgroundColor = KitColor::white,
                                            .onPressed = [path] { SurveyMediaDialogs::openDocument(path, true); },
                                            .width = 160,
                                            .height = 40});
    open->setObjectName(QStringLiteral("openPickedDocument"));
    v->addWidget(open, 0, Qt::AlignHCenter);
    return doc;
}

// Callers must have checked writes_ first. The picture and the file dialog share one imageFile(),
// so without this reset a file left from one would appear as already picked in the other.
void ProposedInstallationReportView::startUpload() {
    // Every upload dialog starts clean: no picked file, both fields empty.
    writes_->imageFile() = QString();
    // current() can be null when there is no such field controller, so each is tested before
    // clearing.
    if (auto* f = writes_->descUploadSurvey().current()) f->clear();
    if (auto* f = writes_->titleUploadInstallation().current()) f->clear();
}

// Returns the route number, or 0 without writes_. The reset runs before the body is built, so the
// frame and the two fields start from cleared values. Title and description are typed into the
// host's own controllers, which is how they reach the save call, as it takes no arguments.
int ProposedInstallationReportView::openPictureUpload() {
    if (!writes_) return 0;
    EngineeringReportWrites* w = writes_;
    QPointer<ProposedInstallationReportView> self(this);
    startUpload();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("uploadReportPictureBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(installLabel(QStringLiteral("Attach File"), headingSemi3, "attachFileHeading"));
    // The frame is bound to the host's imageFile() and switches between the idle mark and the
    // preview by it; the picker's result is not passed through this view.
    DashedFrame* frame = attachFileFrame({.file = &w->imageFile(),
                                          .owner = this,
                                          .idleMark =
                                              [] {
                                                  auto* icon = new KitLabel;
                                                  icon->setObjectName(QStringLiteral("uploadPictureIcon"));
                                                  icon->setAlignment(Qt::AlignCenter);
                                                  icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_upload_image.svg"),
                                                                              120, std::nullopt, 2.0));
                                                  return icon;
                                              },
                                          .pickText = QStringLiteral("Upload Picture"),
                                          .pickName = QStringLiteral("uploadPictureButton"),
                                          .pick =
                                              [self, w](QWidget* window) {
                                                  if (self) w->pickImageFile(window);
                                              },
                                          .preview = [self](const QString& path) -> QWidget* {
                                              // A widget is returned even when the view is gone,
                                              // so the frame does not get a null preview.
                                              return self ? self->pickedPreview(path) : new QWidget;
                                          }});
    frame->setObjectName(QStringLiteral("uploadReportPictureFrame"));
    frame->setMinimumSize(500, 220);
    v->addWidget(frame);
    v->addWidget(fieldHeading(QStringLiteral("Title"), "titleHeading"));
    auto* title = new InputVeltaroText({.controller = w->titleUploadInstallation().current(),
                                        .label = QStringLiteral("Title"),
                                        .hideLabel = true,
                                        .hint = QStringLiteral("Write title here..."),
                                        .width = 500,
                                        .optional = true});
    title->setObjectName(QStringLiteral("uploadTitleField"));
    v->addWidget(title);
    v->addWidget(fieldHeading(QStringLiteral("Description"), "descriptionHeading"));
    auto* desc = new InputVeltaroText({.controller = w->descUploadSurvey().current(),
                                       .label = QStringLiteral("Description"),
                                       .hideLabel = true,
                                       .hint = QStringLiteral("Write description here..."),
                                       .width = 500,
                                       .keyboardType = KeyboardType::Multiline,
                                       .minLines = 4,
                                       .maxLines = 6,
                                       .optional = true});
    desc->setObjectName(QStringLiteral("uploadDescriptionField"));
    v->addWidget(desc);

    return uploadDialog(body, [w] { w->fetchSaveImageProposedInstallation(); });
}

// Like the picture upload but without title and description. Whatever is picked is shown with the
// document mark and an open button; kindOf() is not asked, so no player is started.
int ProposedInstallationReportView::openFileUpload() {
    if (!writes_) return 0;
    EngineeringReportWrites* w = writes_;
    QPointer<ProposedInstallationReportView> self(this);
    startUpload();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("uploadReportFileBody"));
    auto* v = new QVBoxLayout(body);
    // The dialog's buttons follow the body directly; keep them off the dotted frame.
    v->setContentsMargins(0, 0, 0, 16);
    v->setSpacing(10);
    v->addWidget(installLabel(QStringLiteral("Attach File"), headingSemi3, "attachFileHeading"));
    DashedFrame* frame = attachFileFrame({.file = &w->imageFile(),
                                          .owner = this,
                                          .idleMark = [] { return SurveyMediaDialogs::documentMark(120); },
                                          .pickText = QStringLiteral("Upload Files"),
                                          .pickName = QStringLiteral("uploadFilesButton"),
                                          .pick =
                                              [self, w](QWidget* window) {
                                                  if (self) w->pickImageSingleDocument(window);
                                              },
                                          .preview = [](const QString& path) -> QWidget* {
                                              auto* picked = new QWidget;
                                              picked->setObjectName(QStringLiteral("pickedFilePreview"));
                                              auto* pv = new QVBoxLayout(picked);
                                              pv->setContentsMargins(0, 10, 0, 10);
                                              pv->addWidget(SurveyMediaDialogs::documentMark(120), 0, Qt::AlignHCenter);
                                              auto* open = new ElevatedVeltaroButton(
                                                  {.text = QStringLiteral("Open Files"),
                                                   .textStyle = headingSemi5,
                                                   .textColor = KitColor::darkText,
                                                   .backgroundColor = KitColor::white,
                                                   .onPressed = [path] { (void)LaunchUrl::instance().openFile(path); },
                                                   .width = 160,
                                                   .height = 48});
                                              open->setObjectName(QStringLiteral("openPickedFile"));
                                              pv->addWidget(open, 0, Qt::AlignHCenter);
                                              return picked;
                                          }});
    frame->setObjectName(QStringLiteral("uploadReportFileFrame"));
    frame->setMinimumSize(500, 220);
    v->addWidget(frame);

    return uploadDialog(body, [w] { w->fetchAddDocument(); });
}

// The shared shell of both uploads: heading, body and two buttons. `save` holds a raw pointer to
// the host's write side, so it runs only after the view is found alive.
int ProposedInstallationReportView::uploadDialog(QWidget* body, std::function<void()> save) {
    EngineeringReportWrites* w = writes_;
    QPointer<ProposedInstallationReportView> self(this);
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Upload Engineering Report");
    o.column = body;
    // The slots are swapped on purpose in this dialog: the confirm slot carries "Cancel" and the
    // cancel slot carries "Save". Keep each label with its callback, or a cancel would upload.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route, self, w] {
        // Cancelling drops the picked file. Saving must not, because the upload is called without
        // arguments and takes the file from the host.
        if (self) w->imageFile() = QString();
        closeRoute(*route);
    };
    o.stringCancel = QStringLiteral("Save");
    // Closed first; the upload shows its outcome itself.
    o.onCancel = [route, self, save] {
        closeRoute(*route);
        if (self) save();
    };
    // A click beside the dialog must not throw away a picked file and typed text.
    o.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o, [self] {
        // A picked video starts playing in the preview, and the player belongs to the view, so it
        // would otherwise play on after the dialog.
        if (self) self->pausePlayer();
    });
    return *route;
}

// loadVisible() does nothing while the view is hidden, so a list built in a tab not yet shown gets
// its first pictures here.
void ProposedInstallationReportView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    scheduleLoadVisible();
}

// Only observes: the event goes on to the base class in either case, so the viewport still handles
// it. scroll_ is tested first because it is null between lists.
bool ProposedInstallationReportView::eventFilter(QObject* watched, QEvent* e) {
    if (scroll_ && watched == scroll_->viewport() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        scheduleLoadVisible();
    return QWidget::eventFilter(watched, e);
}

// Gathers several requests into one pass: a rebuild, a show and a resize in the same turn queue a
// single timer. The zero delay lets control return to the event loop first, so pending layout work
// can settle. The timer is tied to the view and does not fire after its destruction.
void ProposedInstallationReportView::scheduleLoadVisible() {
    if (std::exchange(loadQueued_, true)) return;
    QTimer::singleShot(0, this, [this] {
        // Lowered before the pass, so a request made during it queues another instead of being
        // dropped.
        loadQueued_ = false;
        loadVisible();
    });
}

// Gives each picture in sight its address and leaves the rest for a later call, so a long report
// does not fetch everything at once. Calling it again is harmless, as pictures already served no
// longer carry the property.
void ProposedInstallationReportView::loadVisible() {
    if (!scroll_ || !isVisible()) return;
    QWidget* viewport = scroll_->viewport();
    const QRect seen = viewport->rect();
    for (NetworkPicture* picture : scroll_->widget()->findChildren<NetworkPicture*>()) {
        const QVariant pending = picture->property(kPendingUrl);
        if (!pending.isValid()) continue;
        // Puts the picture in the viewport's coordinates, where the scroll offset is already
        // counted. In a viewport 400 high, a picture 150 high at y 350 overlaps and loads; one at
        // y 420 waits. A picture not yet laid out, with no size, overlaps nothing.
        const QRect at(picture->mapTo(viewport, QPoint(0, 0)), picture->size());
        if (!at.intersects(seen)) continue;
        // An invalid value removes the property. It goes before setUrl, so a pass started from
        // within that call would not serve the same picture again.
        picture->setProperty(kPendingUrl, QVariant());
        picture->setUrl(pending.toString());
    }
}

// The one controller fills all three roles, host, pruning and writes, so this variant has both
// upload buttons, and deletion for the user's own items.
ProposedInstalationMyJobsView::ProposedInstalationMyJobsView(MyjobsController& controller, QWidget* parent)
    : ProposedInstallationReportView(controller, Variant::MyJobs, &controller, &controller, parent) {
    setObjectName(QStringLiteral("ProposedInstalationMyJobsView"));
}

// Gets pruning but no writes: items can be removed whoever made them, yet nothing can be added.
// The base class is already listening when the load starts, so what arrives later reaches the
// sections through the host's change signals.
ProposedInstallationProposalView::ProposedInstallationProposalView(CrmController& controller, QWidget* parent)
    : ProposedInstallationReportView(controller, Variant::Proposal, &controller, nullptr, parent), c_(&controller) {
    setObjectName(QStringLiteral("ProposedInstallationProposalView"));
    loadByStage();
}

// Fetches again each time the tab at `index` becomes current. Each call adds a connection, so call
// it once per tab set; calling it twice would load twice. The connection ends with this view.
void ProposedInstallationProposalView::reloadOnReturnTo(qb::TabState* tabs, int index) {
    if (!tabs) return;
    connect(tabs, &qb::TabState::indexChanged, this, [this, index](int now) {
        if (now == index) loadByStage();
    });
}

// Stage and record id are read at each call, so a return to the tab loads for the stage the record
// has by then. "Proposal" and "Commission" each have their own request; in other stages nothing is
// fetched and the host's present lists stay on show.
void ProposedInstallationProposalView::loadByStage() {
    if (!c_) return;
    const QString stage = c_->statusSub()();
    const QString lead = c_->shared().leadId();
    if (stage == u"Proposal") {
        c_->fetchContectionList();
        c_->fetchLeadProposal(lead);
    } else if (stage == u"Commission") {
        c_->fetchContectionList();
        c_->fetchLeadCommission(lead);
    }
}
