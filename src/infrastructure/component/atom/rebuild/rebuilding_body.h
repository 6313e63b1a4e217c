#pragma once
// A body made again whenever something it reads changes: the product overview's tabs, the
// engineer assignment tab, the print page's report cards and the quotation dialogs use it.
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;
namespace qb {
class RxSignal;
template <class T> class Rx;
}

namespace productoverview {

// A view that holds one child made by `build`, made again whenever a followed signal comes.
// The old child leaves the tree at once and is deleted later, so a control whose press caused
// the change can finish its own handling.
class RebuildingBody : public QWidget {
    Q_OBJECT
public:
    explicit RebuildingBody(std::function<QWidget*()> build, QWidget* parent = nullptr);
    void follow(const QList<qb::RxSignal*>& changes);
    // While `busy` holds (a record load filling many fields), changes wait for its end and
    // then rebuild once.
    void holdWhile(qb::Rx<bool>* busy);
    // A change of something it reads: rebuilds now, or at the end of the hold.
    void changed();
    void rebuild();
    QWidget* content() const { return content_; }

private:

    std::function<QWidget*()> build_;
    qb::Rx<bool>* busy_ = nullptr;
    QPointer<qb::RxSignal> busySignal_;
    bool pending_ = false;
    QVBoxLayout* box_ = nullptr;
    QPointer<QWidget> content_;
};

}  // namespace productoverview
