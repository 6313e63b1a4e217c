#pragma once
// Observable fields: a value plus a `changed` notification that views subscribe to.
#include <QList>
#include <QObject>

#include <memory>
#include <type_traits>
#include <utility>

namespace qb {

// Hands `value` to a worker of the thread pool, where its last reference goes: a list of
// thousands of records replaced on the window's thread would otherwise be freed there, in one go.
void releaseOffThread(std::shared_ptr<void> value);

namespace rxdetail {

// A reply record: plain data (texts, numbers, JSON values, lists of records), safe to free on any
// thread. Nothing else an observable field holds (widgets, controllers) leaves the window's thread.
template <class T>
concept PlainRecord = requires { T::fields; };
template <class T> struct RecordList : std::false_type {};
template <class T> struct RecordList<QList<T>> : std::bool_constant<PlainRecord<T>> {};

// From this many records on, a replaced list is freed off the window's thread.
inline constexpr qsizetype kReleasedOffThread = 256;

// What a field held before: a record (it may hold long lists) or a long list of records goes to
// a worker; anything else is freed here.
template <class T>
void release(T& old) {
    if constexpr (PlainRecord<T>) {
        releaseOffThread(std::make_shared<T>(std::move(old)));
    } else if constexpr (RecordList<T>::value) {
        if (old.size() >= kReleasedOffThread) releaseOffThread(std::make_shared<T>(std::move(old)));
    }
}

}  // namespace rxdetail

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
        std::swap(value_, v);
        emit sig_->changed();
        rxdetail::release(v);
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
        std::swap(this->value_, items);
        this->refresh();
        rxdetail::release(items);
    }
    void clear() { assign({}); }
    void removeAt(qsizetype i) {
        this->value_.removeAt(i);
        this->refresh();
    }
};

}  // namespace qb
