#pragma once
#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// Copies the file at a web address into a local temporary file, e.g. so a form can show a
// product's existing picture and send it again.
class ConvertUrltoFile {
public:
    static ConvertUrltoFile& instance();

    // The path of a fresh file holding the body of a 200 or 201 reply to a plain GET; nothing for
    // any other status, an address that is not http or https, a transfer failure, or no reply
    // within three seconds.
    QCoro::Task<std::optional<QString>> urlToFile(QString url);

    static constexpr int timeoutMs = 3000;

private:
    ConvertUrltoFile() = default;
    // Only this user can list or read it; its files are removed when the program ends.
    std::unique_ptr<QTemporaryDir> directory_;
    const QTemporaryDir* directory();
};
