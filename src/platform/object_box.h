#pragma once
// A small embedded store of typed records. Each record type has an adapter with a type id that
// writes and reads numbered fields; boxes are named collections of one type, kept in SQLite so
// a write that is cut off leaves the previous content readable.
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <typeindex>
#include <map>
#include <unordered_map>

namespace qb {

class FieldWriter {
public:
    void write(int number, const QVariant& value) { fields_.insert(number, value); }
    const QMap<int, QVariant>& fields() const { return fields_; }

private:
    QMap<int, QVariant> fields_;
};

class FieldReader {
public:
    explicit FieldReader(QMap<int, QVariant> fields) : fields_(std::move(fields)) {}
    QVariant read(int number) const { return fields_.value(number); }

private:
    QMap<int, QVariant> fields_;
};

template <class T>
class TypeAdapter {
public:
    virtual ~TypeAdapter() = default;
    virtual int typeId() const = 0;
    virtual void write(FieldWriter& writer, const T& object) const = 0;
    virtual T read(const FieldReader& reader) const = 0;
};

class ObjectBoxStore;

// Raw access, shared by every typed box.
class BoxStorage {
public:
    BoxStorage(QString connection, QString table) : connection_(std::move(connection)), table_(std::move(table)) {}
    bool put(const QString& key, int typeId, const QByteArray& payload);
    std::optional<QByteArray> get(const QString& key, int typeId) const;
    QList<QPair<QString, QByteArray>> all(int typeId) const;
    bool remove(const QString& key);
    bool clear();
    int count() const;

private:
    QString connection_;
    QString table_;
};

template <class T>
class Box {
public:
    Box(std::shared_ptr<BoxStorage> storage, const TypeAdapter<T>* adapter)
        : storage_(std::move(storage)), adapter_(adapter) {}

    bool put(const QString& key, const T& object) {
        FieldWriter w;
        adapter_->write(w, object);
        return storage_->put(key, adapter_->typeId(), encode(w.fields()));
    }
    std::optional<T> get(const QString& key) const {
        auto bytes = storage_->get(key, adapter_->typeId());
        if (!bytes) return std::nullopt;
        return adapter_->read(FieldReader(decode(*bytes)));
    }
    QList<T> values() const {
        QList<T> out;
        for (const auto& [key, bytes] : storage_->all(adapter_->typeId())) out << adapter_->read(FieldReader(decode(bytes)));
        return out;
    }
    QStringList keys() const {
        QStringList out;
        for (const auto& [key, bytes] : storage_->all(adapter_->typeId())) out << key;
        return out;
    }
    bool remove(const QString& key) { return storage_->remove(key); }
    bool clear() { return storage_->clear(); }
    int length() const { return storage_->count(); }

    static QByteArray encode(const QMap<int, QVariant>& fields);
    static QMap<int, QVariant> decode(const QByteArray& bytes);

private:
    std::shared_ptr<BoxStorage> storage_;
    const TypeAdapter<T>* adapter_;
};

QByteArray encodeFields(const QMap<int, QVariant>& fields);
QMap<int, QVariant> decodeFields(const QByteArray& bytes);
template <class T> QByteArray Box<T>::encode(const QMap<int, QVariant>& f) { return encodeFields(f); }
template <class T> QMap<int, QVariant> Box<T>::decode(const QByteArray& b) { return decodeFields(b); }

class ObjectBoxStore {
public:
    static ObjectBoxStore& instance();

    // Opens (or creates) the store file in `directory`.
    bool init(const QString& directory);
    bool isOpen() const { return open_; }
    void close();

    template <class T>
    void registerAdapter(std::unique_ptr<TypeAdapter<T>> adapter) {
        adapters_[std::type_index(typeid(T))] = std::shared_ptr<void>(adapter.release(), [](void* p) {
            delete static_cast<TypeAdapter<T>*>(p);
        });
    }

    template <class T>
    std::shared_ptr<Box<T>> openBox(const QString& name) {
        auto it = adapters_.find(std::type_index(typeid(T)));
        if (it == adapters_.end() || !open_) return nullptr;
        auto storage = storageFor(name);
        if (!storage) return nullptr;
        auto box = std::make_shared<Box<T>>(storage, static_cast<TypeAdapter<T>*>(it->second.get()));
        boxes_[name] = box;
        return box;
    }
    template <class T>
    std::shared_ptr<Box<T>> box(const QString& name) const {
        auto it = boxes_.find(name);
        return it == boxes_.end() ? nullptr : std::static_pointer_cast<Box<T>>(it->second);
    }

private:
    std::shared_ptr<BoxStorage> storageFor(const QString& name);
    QString connection_ = QStringLiteral("qb-object-box");
    bool open_ = false;
    std::unordered_map<std::type_index, std::shared_ptr<void>> adapters_;
    std::map<QString, std::shared_ptr<void>> boxes_;
};

}  // namespace qb
