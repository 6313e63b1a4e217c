#pragma once
// Where services and controllers ask for a snackbar; the kit's snackbar overlay listens.
#include <QObject>

namespace qb {

// Failed and Success are the kit's titled bars; Plain is the toolkit's text-only bar.
enum class AlertKind { Failed, Success, Plain };

class Alerts : public QObject {
    Q_OBJECT
public:
    static Alerts& instance();
    void failed(const QString& message) { emit requested(AlertKind::Failed, message); }
    void success(const QString& message) { emit requested(AlertKind::Success, message); }
    void plain(const QString& message) { emit requested(AlertKind::Plain, message); }

signals:
    void requested(qb::AlertKind kind, const QString& message);
};

inline const QString kUnknownNetworkError = QStringLiteral("An unknown network error has occurred");

}  // namespace qb
