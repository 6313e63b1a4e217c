#include "infrastructure/component/ion/app_theme.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QResource>

static void initAssetResource() {
    Q_INIT_RESOURCE(assets);
}

namespace {
bool g_resources = false;
bool g_fontLoaded = false;
bool g_installed = false;

struct Face {
    int weight;
    const char* file;
    bool registered;
};
// Weight order; the files are stored uncompressed in the resource.
Face g_faces[] = {
    {QFont::Light, "Montserrat_300Light.ttf", false},    {QFont::Normal, "Montserrat_400Regular.ttf", false},
    {QFont::Medium, "Montserrat_500Medium.ttf", false},  {QFont::DemiBold, "Montserrat_600SemiBold.ttf", false},
    {QFont::Bold, "Montserrat_700Bold.ttf", false},      {QFont::ExtraBold, "Montserrat_800ExtraBold.ttf", false},
};

void registerFace(Face& face) {
    if (face.registered) return;
    face.registered = true;
    // Straight from the mapped resource: no inflating and no copy of the face.
    const QResource res(QStringLiteral(":/assets/fonts/") + QLatin1String(face.file));
    const QByteArray data =
        res.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()), res.size())
            : res.uncompressedData();
    if (QFontDatabase::addApplicationFontFromData(data) >= 0) g_fontLoaded = true;
}
}  // namespace

void AppTheme::loadResources() {
    if (g_resources) return;
    g_resources = true;
    initAssetResource();
}

bool AppTheme::fontLoaded() {
    return g_fontLoaded;
}

void AppTheme::ensureFace(int weight) {
    // Before the theme is installed text keeps the platform's font.
    if (!g_installed) return;
    for (Face& face : g_faces)
        if (face.weight == weight) {
            registerFace(face);
            return;
        }
    // A weight without a face of its own is matched among all of them.
    for (Face& face : g_faces) registerFace(face);
}

void AppTheme::install(QApplication& app) {
    static const QApplication* installedOn = nullptr;
    if (installedOn == &app) return;
    installedOn = &app;
    loadResources();
    g_installed = true;
    // The faces the login page draws; each other one is registered at its first text style, as a
    // registration empties the font cache and every face costs its parsing.
    for (int weight : {QFont::Normal, QFont::DemiBold, QFont::Bold}) ensureFace(weight);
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
