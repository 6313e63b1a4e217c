#pragma once
#include <QString>

// What an attempt to open an address or a file came to. `error` is empty unless it was refused.
struct LaunchResult {
    bool opened = false;
    QString error;
};

// Opens web addresses and saved files with the system's handler, through qb::Desktop.
class LaunchUrl {
public:
    static LaunchUrl& instance();

    // Only http and https addresses are handed to the browser; anything else is refused
    // with "Url Tidak Valid". `opened` is the browser opener's answer.
    LaunchResult launchURL(const QString& url);

    // Opens an existing local file. A missing one is only noted in the debug log and is no error;
    // a file the system cannot open gives "Could not launch file://<path>".
    LaunchResult openFile(const QString& path);

private:
    LaunchUrl() = default;
};
