#pragma once
// The application's one light theme: registers the bundled Montserrat faces and sets the
// application font, palette and the few style rules the kit relies on.
class QApplication;
class QString;

class AppTheme {
public:
    static constexpr const char* fontFamily = "Montserrat";
    // Call after the QApplication exists, before the first widget is made; once per application.
    static void install(QApplication& app);
    // Makes the compiled-in assets available (the resource lives in a static library, so the
    // linker needs to be told); safe to call many times.
    static void loadResources();
    // Whether the bundled font was registered.
    static bool fontLoaded();
    // Once the theme is installed: registers the bundled face of `weight` (every face for a
    // weight without one of its own) unless done; text styles call it before they hand out a font.
    static void ensureFace(int weight);
};
