#pragma once
// The index bar inside its margin: follows the drag notifier and shows the one letter bubble of
// the program in the middle of the window while a letter is pressed.
#include <QWidget>

#include "infrastructure/component/extentions/azlistview/base_index_bar.h"

class IndexBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QStringList data;
        int width = 30;
        int itemHeight = 16;
        QMargins margin;
        IndexBarOptions look;
        IndexBarDragNotifier* notifier = nullptr;
        IndexBarController* controller = nullptr;
    };
    explicit IndexBar(Options o, QWidget* parent = nullptr);
    ~IndexBar() override;

    BaseIndexBar* bar() const { return bar_; }
    QString selectedTag() const { return selectTag_; }
    int action() const { return action_; }
    // The bubble when shown (one for the whole program), else null.
    static QWidget* bubble();

private:
    void onDrag();
    void showBubble();
    static void removeBubble();

    Options o_;
    BaseIndexBar* bar_;
    QString selectTag_;
    int action_ = IndexBarDragDetails::actionEnd;
};
