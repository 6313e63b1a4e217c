/*
 * Builds a captioned file slot as a two-page stack: a dashed tap target while it is empty, and a
 * bordered preview box once a file is set. The constructor creates both pages and the two side
 * buttons once; after that setFile alone decides which page, width, buttons and preview are shown.
 * Taps and buttons change nothing here themselves: they call the onPick and onRemove callbacks,
 * and the owner has to report the outcome through setFile.
 */
#include "infrastructure/component/molekul/product/view/formproduct/product_file_panel.h"

#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {
constexpr int kBox = 136;
constexpr int kUploadWidth = 190;

// A dashed frame that acts as a button: it runs the callback when the left button is released over
// it.
class TapDashedFrame : public DashedFrame {
public:
    TapDashedFrame(std::function<void()> onTap)
        : DashedFrame(Options{.radius = 5}), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt sends the release to the widget that took the press even if the pointer has since
        // left it, so the rect test lets a user cancel by dragging off. Calling an empty
        // std::function would throw, hence the last test.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// A box with the grey border the filled slot is drawn in.
class BorderBox : public QWidget {
public:
    BorderBox() { setFixedSize(kBox, kBox); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(KitColor::grey), 1));
        p.setBrush(QColor::fromRgba(KitColor::white));
        // A pen 1 wide is centred on its path, so the path is inset by half: in the 136 box it
        // runs from 0.5 to 135.5 and the stroke covers 0 to 136 without being clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
};

// At most two lines of `text` in `width`, the second cut with an ellipsis.
QString twoLines(const QString& text, const QFont& font, int width) {
    // The layout is never drawn; it only finds where the first line breaks. The font must
    // therefore be the one the label shows the text in.
    QTextLayout layout(text, font);
    // Names often have no blank to break at.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width has to be set before textLength is read, because it decides how many
        // characters the line takes.
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // The second line is cut from the whole rest of the text, not from what the layout
            // would fit on it. The ellipsis thus appears exactly when the rest is wider than the
            // line.
            lines << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}
}  // namespace

QString ProductFilePanel::baseName(const QString& path) {
    // lastIndexOf gives -1 for a separator that does not occur, so the larger index is the last
    // separator of either kind. "C:\docs\a.pdf" cuts at 7 and gives "a.pdf"; with no separator,
    // cut + 1 is 0 and the whole path is returned.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// The options are moved into o_ first, so the body must read o_ and not o. The callbacks are
// copied into the widgets here; changing o_ later would not reach them.
ProductFilePanel::ProductFilePanel(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(o_.name + QStringLiteral("Panel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* label = new KitLabel(o_.label);
    label->setObjectName(o_.name + QStringLiteral("Label"));
    TextStyle{14, QFont::DemiBold, KitColor::darkText}.applyTo(label);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    column->addLayout(row);

    box_ = new QStackedWidget;
    box_->setFixedHeight(kBox);
    auto* upload = new TapDashedFrame(o_.onPick);
    upload_ = upload;
    upload_->setObjectName(o_.name + QStringLiteral("Upload"));
    upload->body()->addStretch();
    auto* icon = new KitLabel;
    icon->setPixmap(Assets::svg(o_.uploadIcon, 60, std::nullopt, devicePixelRatioF()));
    upload->body()->addWidget(icon, 0, Qt::AlignHCenter);
    auto* uploadText = new KitLabel(o_.uploadText);
    uploadText->setObjectName(o_.name + QStringLiteral("UploadText"));
    uploadText->setAlignment(Qt::AlignCenter);
    TextStyle{16, QFont::Bold, KitColor::grey}.applyTo(uploadText);
    upload->body()->addWidget(uploadText);
    upload->body()->addStretch();
    box_->addWidget(upload_);

    auto* filled = new BorderBox;
    filled->setObjectName(o_.name + QStringLiteral("File"));
    auto* filledColumn = new QVBoxLayout(filled);
    filledColumn->setContentsMargins(6, 6, 6, 6);
    filledColumn->setSpacing(4);
    preview_ = new KitLabel;
    preview_->setObjectName(o_.name + QStringLiteral("Preview"));
    preview_->setAlignment(Qt::AlignCenter);
    filledColumn->addWidget(preview_, 1);
    // Only a document slot has a name label; for a picture fileName_ stays null, and setFile
    // touches it only in its document branch.
    if (!o_.picture) {
        preview_->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_pdf_result.svg"), 60, std::nullopt,
                                        devicePixelRatioF()));
        fileName_ = new KitLabel;
        fileName_->setObjectName(o_.name + QStringLiteral("FileName"));
        fileName_->setAlignment(Qt::AlignCenter);
        regular6.copyWith(KitColor::darkText).applyTo(fileName_);
        filledColumn->addWidget(fileName_);
    }
    // Added second, so this is page 1 and the upload box page 0; setFile selects the pages by
    // these numbers.
    box_->addWidget(filled);
    row->addWidget(box_, 0, Qt::AlignTop);

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    auto* note = new KitLabel(o_.note);
    note->setObjectName(o_.name + QStringLiteral("Note"));
    note->setWordWrap(true);
    regular6.copyWith(KitColor::grey).applyTo(note);
    side->addWidget(note);
    auto button = [this, side](const QString& text, const QString& icon, std::function<void()> action,
                               const QString& name) {
        auto* b = new TextButtonVeltaro({.text = text,
                                         .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                         .onPressed = std::move(action),
                                         .icon = icon,
                                         .iconWidth = 18,
                                         .iconColor = KitColor::brandRed});
        b->setObjectName(o_.name + name);
        side->addWidget(b, 0, Qt::AlignLeft);
        return b;
    };
    replace_ = button(o_.replaceText, o_.replaceIcon, o_.onPick, QStringLiteral("Replace"));
    remove_ = button(o_.removeText, QStringLiteral("assets/icons/ic_delete.svg"), o_.onRemove, QStringLiteral("Remove"));
    side->addStretch();
    // The side column joins the panel's layout only now, and this is when the note and buttons get
    // the panel as their parent. The stretch of 1 gives them the width the box leaves over.
    row->addLayout(side, 1);
    // Must stay last, since setFile uses the stack and both buttons.
    setFile(std::nullopt);
}

// Passing nullopt empties the slot; an optional that holds an empty string still counts as a file.
// When emptied, the old preview remains on the hidden page until the next file replaces it.
void ProductFilePanel::setFile(const std::optional<QString>& path) {
    file_ = path;
    const bool has = path.has_value();
    box_->setCurrentIndex(has ? 1 : 0);
    // The empty box is wider, so its text fits.
    box_->setFixedWidth(has ? kBox : kUploadWidth);
    replace_->setVisible(has);
    remove_->setVisible(has);
    if (!has) return;
    if (o_.picture) {
        QImageReader reader(*path);
        // Has to be set before read; it applies the orientation stored in the file, so rotated
        // photos stand upright.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        const qreal ratio = devicePixelRatioF();
        if (image.isNull()) {
            // Still sent as picked; the box only shows that it holds no readable picture.
            preview_->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_imagempty.svg"), 60, std::nullopt, ratio));
            return;
        }
        // The box less its 6 margins leaves 124. At a pixel ratio of 2 the picture is scaled to
        // fit 248 device pixels, and setting the ratio below brings it back to 124 on screen,
        // still sharp. A 4:3 picture becomes 248 by 186, shown as 124 by 93.
        QPixmap shown = QPixmap::fromImage(image).scaled(QSize(kBox - 12, kBox - 12) * ratio, Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation);
        shown.setDevicePixelRatio(ratio);
        preview_->setPixmap(shown);
    } else {
        // The name is wrapped to the same 124 inner width; the tooltip carries it uncut.
        fileName_->setText(twoLines(baseName(*path), fileName_->font(), kBox - 12));
        fileName_->setToolTip(KitText::toolTip(baseName(*path)));
    }
}
