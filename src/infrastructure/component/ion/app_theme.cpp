#include "infrastructure/component/ion/app_theme.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_style.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPalette>
#include <QResource>

static void initAssetResource() {
    Q_INIT_RESOURCE(assets);
}

namespace {
bool g_resources = false;
bool g_fontLoaded = false;
}  // namespace

void AppTheme::loadResources() {
    if (g_resources) return;
    g_resources = true;
    initAssetResource();
}

bool AppTheme::fontLoaded() {
    return g_fontLoaded;
}

void AppTheme::install(QApplication& app) {
    loadResources();
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        // The faces are stored uncompressed, so they are registered straight from the mapped
        // resource: no inflating and no copy of 2 MB on every start.
        const QResource res(fonts.filePath(file));
        const QByteArray data =
            res.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()), res.size())
                : res.uncompressedData();
        if (QFontDatabase::addApplicationFontFromData(data) >= 0) g_fontLoaded = true;
    }
    QFont font(QString::fromLatin1(fontFamily));
    font.setPixelSize(14);
    font.setStyleStrategy(QFont::PreferAntialias);
    app.setFont(font);

    QPalette pal = app.palette();
    const QColor text = KitColor::argb(KitColor::themeText);
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, KitColor::argb(shimmerLoadingColor));
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::Button, Qt::white);
    pal.setColor(QPalette::Highlight, KitColor::argb(KitColor::brandRed));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::PlaceholderText, KitColor::argb(KitColor::grey));
    pal.setColor(QPalette::ToolTipBase, KitColor::argb(KitColor::darkText));
    pal.setColor(QPalette::ToolTipText, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::Text, KitColor::argb(KitColor::grey));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, KitColor::argb(KitColor::grey));
    app.setPalette(pal);

    // Thin scroll bars in the kit's greys; everything else is painted by the kit's widgets.
    app.setStyle(new KitStyle);
}
