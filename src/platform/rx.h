#pragma once
// Observable fields: a value plus a `changed` notification that views subscribe to.
#include <QList>
#include <QObject>

#include <memory>
#include <utility>

namespace qb {

class RxSignal : public QObject {
    Q_OBJECT
signals:
    void changed();
};

template <class T>
class Rx {
public:
    Rx() : sig_(std::make_unique<RxSignal>()) {}
    explicit Rx(T v) : value_(std::move(v)), sig_(std::make_unique<RxSignal>()) {}
    Rx(const Rx&) = delete;
    Rx& operator=(const Rx&) = delete;

    const T& operator()() const { return value_; }
    const T& value() const { return value_; }

    // Notifies only on a real change where the type can tell; otherwise always.
    void set(T v) {
        if constexpr (requires(const T& a, const T& b) { a == b; }) {
            if (value_ == v) return;
        }
        value_ = std::move(v);
        emit sig_->changed();
    }
    Rx& operator=(T v) {
        set(std::move(v));
        return *this;
    }
    // Tells listeners after an in-place change.
    void refresh() { emit sig_->changed(); }
    template <class F>
    void update(F&& mutate) {
        mutate(value_);
        refresh();
    }

    template <class F>
    QMetaObject::Connection listen(const QObject* context, F&& f) const {
        return QObject::connect(sig_.get(), &RxSignal::changed, context, std::forward<F>(f));
    }
    RxSignal* signal() const { return sig_.get(); }

protected:
    T value_{};
    std::unique_ptr<RxSignal> sig_;
};

template <class T>
class RxList : public Rx<QList<T>> {
public:
    using Rx<QList<T>>::Rx;
    qsizetype size() const { return this->value_.size(); }
    bool isEmpty() const { return this->value_.isEmpty(); }
    const T& at(qsizetype i) const { return this->value_.at(i); }
    void append(T v) {
        this->value_.append(std::move(v));
        this->refresh();
    }
    void assign(QList<T> items) {
        this->value_ = std::move(items);
        this->refresh();
    }
    void clear() {
        this->value_.clear();
        this->refresh();
    }
    void removeAt(qsizetype i) {
        this->value_.removeAt(i);
        this->refresh();
    }
};

}  // namespace qb
