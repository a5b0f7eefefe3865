#pragma once
// The live, enabled components of one kind that an area's frame hook advances. Components join
// in onEnable and leave in onDisable; the hook walks a snapshot, so callbacks may enable,
// disable or destroy anything while it runs.
#include "platform/core/ref.h"

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class ActiveSet {
public:
    static void add(T* item) {
        if (std::find(items().begin(), items().end(), Ref<T>(item)) == items().end()) items().emplace_back(item);
    }
    static void remove(T* item) {
        std::erase_if(items(), [item](const Ref<T>& r) { return !r || r.get() == item; });
    }
    static std::vector<Ref<T>> snapshot() {
        std::erase_if(items(), [](const Ref<T>& r) { return !r; });
        return items();
    }
    static void clear() { items().clear(); }

private:
    static std::vector<Ref<T>>& items() {
        static std::vector<Ref<T>> list;
        return list;
    }
};

} // namespace engine
