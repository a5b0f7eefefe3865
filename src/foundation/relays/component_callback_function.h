#pragma once
// The filter of the contact relays (see ColliderCallbackInterface for the rules) and the list
// helpers it is built from. Stateless.
#include "platform/core/core.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider2D;
}
class ColliderCallbackInterface;

class ComponentCallbackFunction {
public:
    ComponentCallbackFunction() = delete;

    /// Whether `callbackComponent` reports a contact with `coll`. False when either is missing:
    /// a collider destroyed before its contact is delivered has nothing left to filter on.
    static bool isInvokable(const ColliderCallbackInterface* callbackComponent, const engine::Collider2D* coll);

    /// The non-empty tags of the transforms, in order (missing transforms skipped).
    static std::vector<std::string> getTags(const std::vector<engine::Transform*>& transforms);
    /// True when some element of `list1` is the same live object as some element of `list2`.
    static bool isCollide(const std::vector<engine::Transform*>& list1,
                          const std::vector<engine::Ref<engine::Transform>>& list2);
    /// True when any tag of `tags1` is in `list` (by isExist below).
    static bool isExist(const std::vector<std::string>& tags1, const std::vector<std::string>& list);
    /// True when `tag`, trimmed, is not empty and some string of `list` equals it exactly.
    static bool isExist(std::string_view tag, const std::vector<std::string>& list);
    /// True when `tag`, trimmed, is not empty and some live transform of `list` carries it exactly.
    static bool isExist(std::string_view tag, const std::vector<engine::Ref<engine::Transform>>& list);
};
