#pragma once
// Scrolls a list view to one of its rows and highlights it. The controller that owns it outlives
// the views, so a view attaches itself when it is built; a request without a view is kept as the
// highlight only.
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractItemView;
class QVariantAnimation;

namespace qb {

class IndexScrollController : public QObject {
    Q_OBJECT
public:
    // Where the row ends up: the middle of the view, or its end edge (the newest edge of a list
    // that grows towards its end).
    enum class Align { Center, End };
    static constexpr int kDurationMs = 1000;

    explicit IndexScrollController(QObject* parent = nullptr);

    // `rowOf` maps an index asked for to the view's row, for a view that orders its rows
    // differently from the list the index counts in (absent: the same).
    void attach(QAbstractItemView* view, std::function<int(int)> rowOf = {});
    QAbstractItemView* view() const;

    // Returns at once; the scroll runs on for `durationMs`.
    void scrollTo(int index, Align align, int durationMs = kDurationMs);
    // The row last scrolled to (-1: none).
    int highlightedIndex() const { return highlighted_; }

signals:
    void highlightChanged(int index);
    void scrollRequested(int index, qb::IndexScrollController::Align align, int durationMs);

private:
    QPointer<QAbstractItemView> view_;
    std::function<int(int)> rowOf_;
    QPointer<QVariantAnimation> animation_;
    int highlighted_ = -1;
};

}  // namespace qb
