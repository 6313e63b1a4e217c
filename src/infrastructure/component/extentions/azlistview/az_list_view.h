#pragma once
// The alphabet-indexed list: the host's rows in a scrolling body with the index bar over it; a
// press or drag on a letter jumps to that letter's first row.
#include <QWidget>

#include <memory>
#include <optional>

#include "infrastructure/component/extentions/azlistview/index_bar_drag_details.h"

class QAbstractItemDelegate;
class IndexBar;
class SuspensionView;
namespace qb {
template <class T>
class RxList;
}
namespace contact {
struct ContactHelper;
}

class AzListView : public QWidget {
    Q_OBJECT
public:
    static QStringList defaultIndexBarData();  // "A" to "Z", then "#"

    struct Options {
        const qb::RxList<contact::ContactHelper>* data = nullptr;
        // Rows shown: the first itemCount items (all when absent).
        std::optional<int> itemCount;
        // Paints row i (with its letter header when the item's header flag is set); the list
        // takes ownership.
        QAbstractItemDelegate* itemBuilder = nullptr;
        int susItemHeight = 40;  // handed to the body, which draws no headers of its own
        QStringList indexBarData = defaultIndexBarData();
        int indexBarWidth = 30;
        int indexBarItemHeight = 16;
        Qt::Alignment indexBarAlignment = Qt::AlignVCenter | Qt::AlignRight;
        QMargins indexBarMargin{0, 0, 5, 0};
        IndexBarOptions indexBarOptions;
    };
    explicit AzListView(Options o, QWidget* parent = nullptr);
    ~AzListView() override;

    SuspensionView* body() const { return body_; }
    IndexBar* indexBar() const { return bar_; }
    IndexBarDragNotifier* dragNotifier() const { return notifier_.get(); }
    void setItemCount(std::optional<int> itemCount);
    // Jumps to the first row tagged `tag`; returns it, or -1 (the list stays where it is).
    int jumpToTag(const QString& tag);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void onDrag();
    void placeBar();
    void showBodyOrEmpty();

    Options o_;
    std::unique_ptr<IndexBarDragNotifier> notifier_;
    std::unique_ptr<IndexBarController> barController_;
    SuspensionView* body_;
    IndexBar* bar_;
};
