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
#include "presentation/crm/controllers/proposal_report_host.h"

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
constexpr const char* kPendingUrl = "pendingUrl";

QLabel* installLabel(const QString& text, const TextStyle& style, const char* name) {
    auto* l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.copyWith(KitColor::darkText).applyTo(l);
    return l;
}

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
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// Wrapped text of at most `lines` lines; the last one shown ends in an ellipsis when text is cut.
class LinesLabel : public QLabel {
public:
    LinesLabel(const QString& text, int lines) : full_(text), lines_(lines) {
        setWordWrap(true);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setProperty("fullText", text);
        setText(text);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        setText(cut(width()));
    }

private:
    QString cut(int width) const {
        if (width <= 0) return full_;
        QTextLayout layout(full_, font());
        layout.beginLayout();
        QStringList shown;
        int end = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (shown.size() == lines_) break;
            shown << full_.mid(line.textStart(), line.textLength());
            end = line.textStart() + line.textLength();
        }
        layout.endLayout();
        if (end >= full_.size()) return full_;
        // Cut: the last kept line takes the rest and is elided to the width.
        shown.last() = fontMetrics().elidedText(full_.mid(end - shown.last().size()), Qt::ElideRight, width);
        return shown.join(QString());
    }

    QString full_;
    int lines_;
};

QString descText(const qb::Any& desc) {
    if (desc.is_string()) return QString::fromStdString(desc.get<std::string>());
    if (desc.is_null()) return QStringLiteral("No description available for this picture");
    return QString::fromStdString(desc.dump());
}

}  // namespace

ProposedInstallationReportView::ProposedInstallationReportView(ProposalReportHost& host, QWidget* parent)
    : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("ProposedInstallationReportView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("engineeringReportArea"));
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
    sections->addWidget(report, 7);
    sections->addWidget(files, 3);
    auto* card = new CardVeltaro({.child = area});
    outer->addWidget(card);

    rebuildEntries();
    rebuildFiles();
    host_.proposedInstallation().listen(this, [this] { rebuildEntries(); });
    host_.engineerReportFile().listen(this, [this] { rebuildFiles(); });
}

ProposedInstallationReportView::~ProposedInstallationReportView() = default;

ProposedInstallationReportView::MediaKind ProposedInstallationReportView::kindOf(const QString& image) {
    if (isImageFile(image)) return MediaKind::Picture;
    if (isVideoFile(image)) return MediaKind::Video;
    return MediaKind::Document;
}

QString ProposedInstallationReportView::cacheGroup() {
    return QStringLiteral("ProposedInstallation");
}

void ProposedInstallationReportView::rebuildEntries() {
    clear(reportSection_);
    scroll_ = nullptr;
    const auto& entries = host_.proposedInstallation()();
    auto* header = new QHBoxLayout;
    header->addWidget(installLabel(QStringLiteral("Engineering Report"), headingB2, "engineeringReportHeading"));
    header->addStretch();
    if (!entries.isEmpty()) {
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
    header->setContentsMargins(0, 0, 0, 0);
    reportSection_->addWidget(headerRow);
    reportSection_->addWidget(gridparts::divider(1));
    if (entries.isEmpty()) {
        auto* blank = new ScreenBlank({.title = QStringLiteral("No report attached"),
                                       .desc = QStringLiteral("Waiting for Engineer to upload pictures or file"),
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
    for (const auto& e : entries)
        v->addWidget(entry(e.image.value_or(QString()), e.categorySub.value_or(QString()), descText(e.desc)));
    v->addStretch();
    scroll->setWidget(list);
    scroll->viewport()->installEventFilter(this);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { loadVisible(); });
    reportSection_->addWidget(scroll, 1);
    scroll_ = scroll;
    scheduleLoadVisible();
}

QWidget* ProposedInstallationReportView::entry(const QString& image, const QString& title, const QString& desc) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("engineeringReportEntry"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(10, 10, 10, 10);
    v->addWidget(installLabel(title, headingSemi3, "entryTitle"));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* frame = new DashedFrame;
    frame->setObjectName(QStringLiteral("entryMediaFrame"));
    frame->body()->addWidget(mediaTile(image));
    row->addWidget(frame, 0, Qt::AlignTop);
    auto* inner = new QWidget;
    auto* text = new QVBoxLayout(inner);
    text->setContentsMargins(20, 20, 20, 30);
    text->addWidget(installLabel(QStringLiteral("Description"), headingSemi3, "entryDescriptionHeading"));
    text->addWidget(gridparts::divider(1));
    auto* body = new LinesLabel(desc, 3);
    body->setObjectName(QStringLiteral("entryDescription"));
    regular4.copyWith(KitColor::darkText).applyTo(body);
    text->addWidget(body);
    auto* card = new CardVeltaro({.child = inner, .radius = 16});
    card->setObjectName(QStringLiteral("entryDescriptionCard"));
    row->addWidget(card, 1, Qt::AlignTop);
    v->addLayout(row);
    return w;
}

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
    // "Open Document" here opens nothing.
    auto* tile = new MediaTile(SurveyMediaDialogs::documentMark(48), [] { SurveyMediaDialogs::documentDialog({}); });
    tile->setObjectName(QStringLiteral("documentTile"));
    return tile;
}

void ProposedInstallationReportView::openVideo(const QString& url) {
    if (!player_) player_ = qb::Player::create();
    if (player_) {
        player_->openUrl(QUrl(url));
        player_->play();
    }
    SurveyMediaDialogs::videoDialog(player_.get());
}

void ProposedInstallationReportView::savePictures() {
    QStringList urls;
    for (const auto& e : host_.proposedInstallation()()) urls << e.image.value_or(QString());
    // The download routine reports for itself.
    host_.downloadAndSaveFiles(window(), urls);
}

void ProposedInstallationReportView::rebuildFiles() {
    clear(filesSection_);
    filesSection_->addWidget(installLabel(QStringLiteral("Engineering Report Files"), headingB2, "engineeringReportFilesHeading"));
    filesSection_->addWidget(gridparts::divider(1));
    const auto& files = host_.engineerReportFile()();
    if (files.isEmpty()) {
        auto* blank = new ScreenBlank({.title = QString(), .desc = QStringLiteral("Please upload PDF file of engineering report")});
        blank->setObjectName(QStringLiteral("noReportFile"));
        filesSection_->addWidget(blank, 1);
        return;
    }
    // The newest file only.
    const auto& file = files.first();
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(SurveyMediaDialogs::documentMark(30));
    row->addWidget(installLabel(FormatTimeString::asSent(file.createdAt.value_or(QString()), QStringLiteral("dd MMMM yyyy - HH:mm:ss")),
                         headingSemi5, "reportFileDate"),
                   1);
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
    auto* card = new CardVeltaro({.child = inner});
    card->setObjectName(QStringLiteral("reportFileCard"));
    auto* margin = new QVBoxLayout;
    margin->setContentsMargins(10, 10, 10, 10);
    margin->addWidget(card);
    filesSection_->addLayout(margin);
    filesSection_->addStretch();
}

void ProposedInstallationReportView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    scheduleLoadVisible();
}

bool ProposedInstallationReportView::eventFilter(QObject* watched, QEvent* e) {
    if (scroll_ && watched == scroll_->viewport() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        scheduleLoadVisible();
    return QWidget::eventFilter(watched, e);
}

void ProposedInstallationReportView::scheduleLoadVisible() {
    if (std::exchange(loadQueued_, true)) return;
    QTimer::singleShot(0, this, [this] {
        loadQueued_ = false;
        loadVisible();
    });
}

void ProposedInstallationReportView::loadVisible() {
    if (!scroll_ || !isVisible()) return;
    QWidget* viewport = scroll_->viewport();
    const QRect seen = viewport->rect();
    for (NetworkPicture* picture : scroll_->widget()->findChildren<NetworkPicture*>()) {
        const QVariant pending = picture->property(kPendingUrl);
        if (!pending.isValid()) continue;
        const QRect at(picture->mapTo(viewport, QPoint(0, 0)), picture->size());
        if (!at.intersects(seen)) continue;
        picture->setProperty(kPendingUrl, QVariant());
        picture->setUrl(pending.toString());
    }
}
