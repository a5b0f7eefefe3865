#pragma once
// Base of the contact and trigger relays: the filter that decides which other bodies a relay
// reports. Two modes, chosen by the lists that are filled in:
//   - ignore mode (either ignore list non-empty): a candidate listed in `ignoreTransforms`
//     refuses; else a non-empty `ignoreTags` accepts exactly when no candidate tag is in it;
//     the accept lists are not looked at;
//   - accept mode (both ignore lists empty): a candidate in `acceptTransforms` or a candidate tag
//     in `acceptTags` accepts; with both accept lists empty everything passes.
// The candidates are the other collider's transform, followed by all its ancestors when
// `affectToParent` is set (so a relay can accept a whole fighter by its root).
//
// The physics engine delivers contacts to disabled components too, and the relays never look at
// their own enabled flag: a relay reports while disabled.
#include "platform/core/core.h"

#include <string>
#include <vector>

class ColliderCallbackInterface : public engine::Component {
public:
    std::vector<std::string> ignoreTags;
    std::vector<std::string> acceptTags;
    std::vector<engine::Ref<engine::Transform>> ignoreTransforms;
    std::vector<engine::Ref<engine::Transform>> acceptTransforms;
    /// Filter on the other collider's transform and all its ancestors instead of on it alone.
    bool affectToParent = false;

    static void reflect(engine::TypeBuilder<ColliderCallbackInterface>& t);

protected:
    ColliderCallbackInterface() = default;
};
