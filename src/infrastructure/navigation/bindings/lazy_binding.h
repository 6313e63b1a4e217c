#pragma once
// A route's binding: registers each of its controllers lazily, made by its plain constructor at
// the first lookup.
#include "platform/registry.h"

template <class... Controllers>
struct LazyBinding {
    static void dependencies() { (qb::Registry::instance().lazyPut<Controllers>(), ...); }
};
