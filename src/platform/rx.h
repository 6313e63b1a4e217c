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

// Read side of an observable field: its value and its `changed` notification. A view that only
// shows a field takes it as `const RxRead<T>&`, so it binds a free field and a state group's alike.
template <class T>
class RxRead {
public:
    RxRead(const RxRead&) = delete;
    RxRead& operator=(const RxRead&) = delete;

    const T& operator()() const { return value_; }
    const T& value() const { return value_; }

    template <class F>
    QMetaObject::Connection listen(const QObject* context, F&& f) const {
        return QObject::connect(sig_.get(), &RxSignal::changed, context, std::forward<F>(f));
    }
    RxSignal* signal() const { return sig_.get(); }

protected:
    RxRead() : sig_(std::make_unique<RxSignal>()) {}
    explicit RxRead(T v) : value_(std::move(v)), sig_(std::make_unique<RxSignal>()) {}
    ~RxRead() = default;

    // Notifies only on a real change where the type can tell; otherwise always.
    void put(T v) {
        if constexpr (requires(const T& a, const T& b) { a == b; }) {
            if (value_ == v) return;
        }
        std::swap(value_, v);
        emit sig_->changed();
        rxdetail::release(v);
    }
    void notify() const { emit sig_->changed(); }

    T value_{};
    std::unique_ptr<RxSignal> sig_;
};

// A free observable field: anyone holding it may write it (a list's page, a search being typed,
// a busy flag of the controller's own). What belongs to an open record lives in a state group
// instead (platform/state_group.h), where a write needs a live ticket of that record.
template <class T>
class Rx : public RxRead<T> {
public:
    Rx() = default;
    explicit Rx(T v) : RxRead<T>(std::move(v)) {}

    void set(T v) { this->put(std::move(v)); }
    Rx& operator=(T v) {
        set(std::move(v));
        return *this;
    }
    // Tells listeners after an in-place change.
    void refresh() { this->notify(); }
    template <class F>
    void update(F&& mutate) {
        mutate(this->value_);
        refresh();
    }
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
