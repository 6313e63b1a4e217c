#pragma once
// The contact-type pages of the settings over the fake: their replies, finders and file picker.
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/contacttype/contact_type_pages.h"
#include "infrastructure/component/organism/global/pop_up_setting_delete.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "platform/desktop.h"
#include "settingadmin_pages_fixture.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

using qb::Json;
using namespace settingfixture;

namespace {

const QString kContactIndex = QStringLiteral("/api/v1/link/index");
const QString kContactStore = QStringLiteral("/api/v1/link/store");
// The text the form must show when the back end refuses the upload. Alerts put a heading before
// it, so tests compare it behind "Failed!: ".
const QString kUploadTooLarge = QStringLiteral(
    "Unable to upload picture: The file size exceeds the maximum limit. Please choose a smaller file size and try again");

CheckDataTable* ctTable() { return findShown<CheckDataTable>("contactTypeTable"); }
// Null when the row has no cell widget, which is so for rows out of sight in a long list. Column 0
// holds the icon.
NetworkPicture* ctPicture(int row) {
    QWidget* cell = ctTable()->pictureWidget(row, 0);
    return cell ? cell->findChild<NetworkPicture*>() : nullptr;
}
// A mark counts as lit by the icon it draws. False also means that no such button is shown, so a
// test for an unlit mark should know the form is open.
bool ctMarkOn(const QString& mark) {
    auto* b = findShown<KitButton>(mark);
    return b && b->look().icon == u"assets/icons/ic_radioon.svg";
}
QString ctPart(const RecordedRequest& r, const QString& name) {
    for (const RecordedPart& p : r.parts)
        if (p.name == name) return QString::fromUtf8(p.body);
    return QStringLiteral("<none>");
}

// A small round PNG of `color` with a letter, as the back end serves an icon.
QByteArray ctIconPng(QRgb color, QChar letter) {
    QImage image(56, 56, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared first; the corners outside the circle
    // stay transparent.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromRgba(color));
        p.setPen(Qt::NoPen);
        p.drawEllipse(image.rect());
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(30);
        f.setBold(true);
        p.setFont(f);
        p.drawText(image.rect(), Qt::AlignCenter, QString(letter));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers the picker with a fixed choice and keeps what it offered.
class CtDesktop : public qb::Desktop {
public:
    // What the next request for files returns. Left empty it acts as a cancelled choice.
    QStringList picked;
    QStringList offered;
    int asked = 0;
    QStringList pickFiles(QWidget*, const QString&, const QStringList& extensions, bool) override {
        ++asked;
        offered = extensions;
        return picked;
    }
};

// The demo-like rows: a served icon, one the server cannot give, a local file, and a row with
// nothing but its id.
Json ctRows(const QString& base, const QString& localIcon) {
    // The base must end in a slash, as the paths are joined straight to it. The description is
    // absent in "l2" and empty in "l3", so both ways of having none are covered.
    return Json::array({{{"id", "l1"},
                         {"name", "WhatsApp"},
                         {"icon", (base + "storage/wa.png").toStdString()},
                         {"type", "numeric"},
                         {"page", "https"},
                         {"desc", "Chat by number"}},
                        {{"id", "l2"},
                         {"name", "Mail"},
                         {"icon", (base + "storage/missing.png").toStdString()},
                         {"type", "email"},
                         {"page", "mailto"}},
                        {{"id", "l3"},
                         {"name", "Local"},
                         {"icon", QUrl::fromLocalFile(localIcon).toString().toStdString()},
                         {"type", "url"},
                         {"page", "https"},
                         {"desc", ""}},
                        {{"id", "l4"}}});
}

ScriptedReply ctPngReply(const QByteArray& png) {
    // Fields not set here keep their defaults; the content type marks the body as a picture and
    // not as JSON.
    ScriptedReply reply;
    reply.body = png;
    reply.contentType = "image/png";
    return reply;
}

}  // namespace
