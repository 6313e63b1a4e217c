#pragma once
// The empty-state block: an optional picture, a bold title, a description and an optional
// control, centred and scrollable when too tall.
#include <QScrollArea>

#include <optional>

class ScreenBlank : public QScrollArea {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString desc;
        std::optional<QString> icon;
        std::optional<qreal> iconWidth;
        QWidget* extra = nullptr;
    };
    explicit ScreenBlank(Options o, QWidget* parent = nullptr);
    // The column's entries in order (for tests).
    QList<QWidget*> entries() const { return entries_; }

private:
    QList<QWidget*> entries_;
};
