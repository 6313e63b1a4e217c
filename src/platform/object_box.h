#pragma once
// A small embedded store of typed records. Each record type has an adapter with a type id that
// writes and reads numbered fields; boxes are named collections of one type, kept in SQLite so
// a write that is cut off leaves the previous content readable.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <map>
#include <unordered_map>
#include <utility>
#include <variant>

namespace qb {

// The kinds a stored field may have; nothing else reaches the store, so reading never rebuilds
// arbitrary types from stored bytes.
using FieldValue = std::variant<std::monostate, QString, bool, qint64, double, QDateTime>;
using FieldMap = std::map<int, FieldValue>;

class FieldWriter {
public:
    void write(int number, FieldValue value) { fields_[number] = std::move(value); }
    const FieldMap& fields() const { return fields_; }

private:
    FieldMap fields_;
};

// Typed access by field number: nothing when the field is missing or holds another kind.
class FieldReader {
public:
    explicit FieldReader(FieldMap fields) : fields_(std::move(fields)) {}
    std::optional<QString> text(int number) const { return get<QString>(number); }
    std::optional<bool> boolean(int number) const { return get<bool>(number); }
    std::optional<qint64> integer(int number) const { return get<qint64>(number); }
    std::optional<double> real(int number) const { return get<double>(number); }
    std::optional<QDateTime> dateTime(int number) const { return get<QDateTime>(number); }

private:
    template <class V>
    std::optional<V> get(int number) const {
        auto it = fields_.find(number);
        if (it == fields_.end() || !std::holds_alternative<V>(it->second)) return std::nullopt;
        return std::get<V>(it->second);
    }
    FieldMap fields_;
};

template <class T>
class TypeAdapter {
public:
    virtual ~TypeAdapter() = default;
    virtual int typeId() const = 0;
    virtual void write(FieldWriter& writer, const T& object) const = 0;
    // Nothing when a field the type needs is missing or of another kind.
    virtual std::optional<T> read(const FieldReader& reader) const = 0;
};

// Stored form of the fields (CBOR); nothing for bytes that do not read as fields.
QByteArray encodeFields(const FieldMap& fields);
std::optional<FieldMap> decodeFields(const QByteArray& bytes);
// One log line for a stored row that does not read; the row stays, it is only skipped.
void logUnreadableRow(const QString& table, const QString& key);

class ObjectBoxStore;
class SqlFile;

// Told when the store cannot open at all because its SQL module is missing.
inline const QString kLocalStoreUnavailable =
    QStringLiteral("Local storage is not available: a part of Quorbit is missing. Please reinstall it.");

// Raw access, shared by every typed box.
class BoxStorage {
public:
    BoxStorage(std::shared_ptr<SqlFile> file, QString table) : file_(std::move(file)), table_(std::move(table)) {}
    bool put(const QString& key, int typeId, const QByteArray& payload);
    std::optional<QByteArray> get(const QString& key, int typeId) const;
    QList<QPair<QString, QByteArray>> all(int typeId) const;
    bool remove(const QString& key);
    bool clear();
    int count() const;
    const QString& table() const { return table_; }

private:
    std::shared_ptr<SqlFile> file_;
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
        return storage_->put(key, adapter_->typeId(), encodeFields(w.fields()));
    }
    std::optional<T> get(const QString& key) const {
        auto bytes = storage_->get(key, adapter_->typeId());
        if (!bytes) return std::nullopt;
        return readRow(key, *bytes);
    }
    // The readable records in insertion order; a row that does not read is skipped.
    QList<T> values() const {
        QList<T> out;
        for (const auto& [key, bytes] : storage_->all(adapter_->typeId()))
            if (auto v = readRow(key, bytes)) out << std::move(*v);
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

    // Raw access for tests that write a stored row by hand.
    BoxStorage& storage() const { return *storage_; }
    int typeId() const { return adapter_->typeId(); }

private:
    std::optional<T> readRow(const QString& key, const QByteArray& bytes) const {
        std::optional<T> v;
        if (auto fields = decodeFields(bytes)) v = adapter_->read(FieldReader(std::move(*fields)));
        if (!v) logUnreadableRow(storage_->table(), key);
        return v;
    }

    std::shared_ptr<BoxStorage> storage_;
    const TypeAdapter<T>* adapter_;
};


class ObjectBoxStore {
public:
    static ObjectBoxStore& instance();

    // Opens (or creates) the store file in `directory`. A file that fails the integrity check is
    // moved aside and a new, empty one takes its place. Without the SQL module nothing opens: the
    // file stays as it is, no box is given, and the user is told (kLocalStoreUnavailable).
    bool init(const QString& directory);
    // What start-up does instead: records the folder, and the file is opened (and checked) at
    // the first use of a box, so the SQL driver is not loaded before a screen needs it.
    void initOnFirstUse(const QString& directory);
    bool isOpen() {
        openPending();
        return open_;
    }
    void close();

    template <class T>
    void registerAdapter(std::unique_ptr<TypeAdapter<T>> adapter) {
        adapters_[std::type_index(typeid(T))] = std::shared_ptr<void>(adapter.release(), [](void* p) {
            delete static_cast<TypeAdapter<T>*>(p);
        });
    }

    template <class T>
    std::shared_ptr<Box<T>> openBox(const QString& name) {
        openPending();
        auto it = adapters_.find(std::type_index(typeid(T)));
        if (it == adapters_.end() || !open_) return nullptr;
        auto storage = storageFor(name);
        if (!storage) return nullptr;
        auto box = std::make_shared<Box<T>>(storage, static_cast<TypeAdapter<T>*>(it->second.get()));
        boxes_[name] = box;
        return box;
    }
    // A box opened at start-up with openBoxOnFirstUse opens here the first time it is asked for.
    template <class T>
    std::shared_ptr<Box<T>> box(const QString& name) {
        openPending();
        auto it = boxes_.find(name);
        if (it == boxes_.end()) {
            auto pending = pendingBoxes_.find(name);
            if (pending == pendingBoxes_.end()) return nullptr;
            const auto open = std::move(pending->second);
            pendingBoxes_.erase(pending);
            open();
            it = boxes_.find(name);
        }
        return it == boxes_.end() ? nullptr : std::static_pointer_cast<Box<T>>(it->second);
    }
    template <class T>
    void openBoxOnFirstUse(const QString& name) {
        pendingBoxes_[name] = [this, name] { openBox<T>(name); };
    }

private:
    std::shared_ptr<BoxStorage> storageFor(const QString& name);
    bool openFile(const QString& file);
    void closeFile();
    void openPending() {
        if (!pendingDirectory_.isEmpty()) init(std::exchange(pendingDirectory_, QString()));
    }
    std::shared_ptr<SqlFile> file_;
    QString pendingDirectory_;
    std::map<QString, std::function<void()>> pendingBoxes_;
    bool open_ = false;
    std::unordered_map<std::type_index, std::shared_ptr<void>> adapters_;
    std::map<QString, std::shared_ptr<void>> boxes_;
};

}  // namespace qb
