#pragma once
// The state of a row of tabs, kept by a controller so that it outlives the pages that show it:
// how many tabs there are, which one is selected, and a signal once a move has settled (after
// the switch animation, or at once for a jump).
#include <QObject>

class QTimer;

namespace qb {

class TabState : public QObject {
    Q_OBJECT
public:
    explicit TabState(int length, QObject* parent = nullptr);

    int length() const { return length_; }
    int index() const { return index_; }
    int previousIndex() const { return previous_; }
    // True while an animated move runs.
    bool indexIsChanging() const { return changing_; }

    // Moves to `i` with the switch animation; `settled` follows when it ends. An index outside
    // 0..length-1 is ignored.
    void animateTo(int i);
    // Moves to `i` at once; `settled` follows immediately.
    void jumpTo(int i);

    // How long an animated move takes, for every tab state (tests shorten it).
    static void setAnimationMs(int ms);
    static int animationMs();

signals:
    void indexChanged(int index);
    void settled(int index);

private:
    bool move(int i);
    int length_;
    int index_ = 0;
    int previous_ = 0;
    bool changing_ = false;
    QTimer* timer_;
};

}  // namespace qb
