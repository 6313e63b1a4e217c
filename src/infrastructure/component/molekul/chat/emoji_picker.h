#pragma once
// The emoji picker under the chat's input bar: a row of category tabs (the recently used first)
// over a grid of 15 columns, each cell at most 32 wide. It opens on the recents, keeps at most
// 45 of them (newest first, the oldest dropped), and shows "No Recents" while there are none.
// Hidden, it keeps its tab, its scroll position and its recents.
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QScrollArea;

class EmojiPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 200;
    static constexpr int kColumns = 15;
    static constexpr int kMaxCell = 32;
    static constexpr int kMaxRecents = 45;
    static inline const QString kFont = QStringLiteral("Noto Color Emoji");

    struct Group {
        QString name;
        QStringList emoji;
    };
    // The groups of the bundled emoji list, in its order.
    static const QList<Group>& groups();

    explicit EmojiPicker(QWidget* parent = nullptr);
    // The tab shown: 0 the recents, then the groups.
    int currentTab() const { return tab_; }
    void setCurrentTab(int tab);
    const QStringList& recents() const { return recents_; }
    // What the grid shows now.
    QStringList shown() const;
    // The side of one cell for the picker's width.
    int cellSize() const;
    // Chooses an emoji as a click on it would.
    void choose(const QString& emoji);
    QWidget* grid() const { return grid_; }

signals:
    void emojiSelected(const QString& emoji);

private:
    int tab_ = 0;
    QStringList recents_;
    QButtonGroup* tabs_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* grid_ = nullptr;
};
