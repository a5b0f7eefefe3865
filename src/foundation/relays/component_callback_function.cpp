/*
 * Decides whether a relay reports a contact. isInvokable gathers the candidate transforms and
 * their tags, then compares them with the relay's lists through the small helpers below, which
 * keep nothing between calls.
 */
#include "foundation/relays/component_callback_function.h"

#include "foundation/relays/collider_callback_interface.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/physics/collider_2d.h"

#include <algorithm>

namespace {

// A tag made only of blanks names nothing, so it never matches (not even another blank tag).
bool isBlank(std::string_view tag) {
    // The range from tab to carriage return also covers the line breaks between them. all_of is
    // true for no characters, so an empty tag counts as blank.
    return std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

} // namespace

bool ComponentCallbackFunction::isInvokable(const ColliderCallbackInterface* callbackComponent,
                                            const engine::Collider2D* coll) {
    if (!callbackComponent || !coll) return false;
    const ColliderCallbackInterface& c = *callbackComponent;

    std::vector<engine::Transform*> candidates;
    if (c.affectToParent) candidates = UniGOFunc::getParents(coll->transform());
    else candidates.push_back(coll->transform());
    const std::vector<std::string> tags = getTags(candidates);

    if (!c.ignoreTransforms.empty() || !c.ignoreTags.empty()) {
        if (isCollide(candidates, c.ignoreTransforms)) return false;
        // With "Ground" ignored, candidate tags "Player" and "Ground" refuse, while "Player"
        // alone, or no tags, passes.
        if (!c.ignoreTags.empty()) return !isExist(tags, c.ignoreTags);
        // Reached when only transforms are ignored and none matched.
        return true;
    }
    if (isCollide(candidates, c.acceptTransforms)) return true;
    if (isExist(tags, c.acceptTags)) return true;
    // Nothing matched by now, so a single entry in either accept list means refusal.
    return c.acceptTransforms.empty() && c.acceptTags.empty();
}

// The result can be shorter than the input, so positions in the two do not correspond. Repeated
// tags are kept.
std::vector<std::string> ComponentCallbackFunction::getTags(const std::vector<engine::Transform*>& transforms) {
    std::vector<std::string> tags;
    for (engine::Transform* t : transforms)
        if (t && !t->gameObject()->tag().empty()) tags.push_back(t->gameObject()->tag());
    return tags;
}

bool ComponentCallbackFunction::isCollide(const std::vector<engine::Transform*>& list1,
                                          const std::vector<engine::Ref<engine::Transform>>& list2) {
    for (engine::Transform* a : list1) {
        // Without this skip, a null candidate would match an empty reference in the other list.
        if (!a) continue;
        for (const auto& b : list2)
            if (b.get() == a) return true;
    }
    return false;
}

bool ComponentCallbackFunction::isExist(const std::vector<std::string>& tags1, const std::vector<std::string>& list) {
    for (const std::string& tag : tags1)
        if (isExist(tag, list)) return true;
    return false;
}

bool ComponentCallbackFunction::isExist(std::string_view tag, const std::vector<std::string>& list) {
    if (isBlank(tag)) return false;
    // The tag is compared untrimmed and case-sensitively: " Enemy" does not match "Enemy".
    return std::find(list.begin(), list.end(), tag) != list.end();
}

bool ComponentCallbackFunction::isExist(std::string_view tag, const std::vector<engine::Ref<engine::Transform>>& list) {
    if (isBlank(tag)) return false;
    for (const auto& t : list)
        if (t && t->gameObject()->tag() == tag) return true;
    return false;
}
