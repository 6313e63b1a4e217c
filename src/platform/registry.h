#pragma once
// The dependency registry: objects looked up by type. A lazy registration keeps how to make the
// object and makes it, running onInit, at the first lookup. Whatever is registered while a
// route is current belongs to that route and goes with it.
#include "platform/controller.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace qb {

class Registry {
public:
    static Registry& instance();

    // Keeps how to make T; nothing is made until the first find<T>(). An existing registration
    // stays.
    template <class T>
    void lazyPut(std::function<T*()> make = [] { return new T; }) {
        const auto key = std::type_index(typeid(T));
        if (entries_.count(key)) return;
        Entry e = entryFor<T>();
        e.make = [make] { return static_cast<void*>(make()); };
        insert(key, std::move(e));
    }

    // Registers an instance and returns the registered one: when T is already registered the
    // existing object is kept and the new one is dropped unstarted.
    template <class T>
    T* put(T* object) {
        const auto key = std::type_index(typeid(T));
        if (entries_.count(key)) {
            destroyUnstarted<T>(object);
            return find<T>();
        }
        Entry e = entryFor<T>();
        e.object = object;
        insert(key, std::move(e));
        start(key);
        return object;
    }

    template <class T>
    T* find() {
        auto it = entries_.find(std::type_index(typeid(T)));
        if (it == entries_.end()) return nullptr;
        if (!it->second.object) {
            it->second.object = it->second.make();
            start(it->first);
            it = entries_.find(std::type_index(typeid(T)));
            if (it == entries_.end()) return nullptr;
        }
        return static_cast<T*>(it->second.object);
    }

    template <class T>
    bool isRegistered() const {
        return entries_.count(std::type_index(typeid(T))) > 0;
    }
    // True only once the object exists (a lazy registration not looked up yet gives false).
    template <class T>
    bool isMade() const {
        auto it = entries_.find(std::type_index(typeid(T)));
        return it != entries_.end() && it->second.object;
    }

    template <class T>
    void remove() {
        removeKey(std::type_index(typeid(T)));
    }

    // Route ownership, driven by the navigator.
    void setCurrentOwner(int routeId) { currentOwner_ = routeId; }
    int currentOwner() const { return currentOwner_; }
    void releaseOwner(int routeId);
    // The route's page is on screen: its controllers get onReady (once each), and so do those
    // made later while it is current.
    void markShown(int routeId);
    int count() const { return int(entries_.size()); }
    // Drops everything (tests, and the end of the program).
    void reset();

private:
    struct Entry {
        std::function<void*()> make;
        void* object = nullptr;
        std::function<void(void*)> destroy;
        std::function<Controller*(void*)> asController;
        int owner = 0;
        bool ready = false;
    };

    // Deletes a plain object as deleteLater deletes a QObject, in the same queue: a controller
    // and the services it holds go in the order they were released, so a reply that reaches the
    // controller before its own deferred delete still finds its services.
    static void deleteDeferred(std::function<void()> destroy);

    template <class T>
    static Entry entryFor() {
        Entry e;
        e.destroy = [](void* p) {
            if constexpr (std::is_base_of_v<QObject, T>) static_cast<T*>(p)->deleteLater();
            else deleteDeferred([p] { delete static_cast<T*>(p); });
        };
        e.asController = [](void* p) -> Controller* {
            if constexpr (std::is_base_of_v<Controller, T>) return static_cast<T*>(p);
            else return nullptr;
        };
        return e;
    }
    template <class T>
    static void destroyUnstarted(T* p) {
        if constexpr (std::is_base_of_v<QObject, T>) p->deleteLater();
        else delete p;
    }

    void insert(std::type_index key, Entry e);
    void start(std::type_index key);
    void removeKey(std::type_index key);
    void close(Entry& e);

    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::type_index> order_;
    std::vector<int> shownRoutes_;
    int currentOwner_ = 0;
};

}  // namespace qb
