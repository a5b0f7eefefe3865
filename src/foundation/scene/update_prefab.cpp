/*
 * Replaces a placeholder with a clone of a template when the placeholder starts. getPrefab picks
 * the template, start clones it and copies placement, name and order, and fitInterface then
 * refines the placement if both are interface elements. The placeholder is read until the very
 * end, so its destruction is the last step.
 */
#include "foundation/scene/update_prefab.h"

#include "platform/assets/resources.h"

engine::Transform* UpdatePrefab::getPrefab() const {
    if (!prefabName.empty()) {
        if (engine::Ref<engine::GameObject> loaded = engine::Resources::load<engine::GameObject>(prefabName))
            return loaded->transform();
    }
    return prefab.get();
}

void UpdatePrefab::fitInterface(engine::RectTransform* clone, const engine::RectTransform* placeholder) {
    // Read before the anchors change, since a rectangle with stretched anchors takes its size from
    // them; the two size calls below restore this width and height.
    const engine::Vec2 size = clone->rect().size();
    clone->setAnchorMin(placeholder->anchorMin());
    clone->setAnchorMax(placeholder->anchorMax());
    clone->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    clone->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    clone->setPosition(placeholder->position());
    clone->setLocalRotation(placeholder->localRotation());
    const engine::Vec3 scale = clone->localScale();
    // Setting the position put the clone's pivot on the placeholder's pivot; the difference
    // between the two pivots, in scaled size, is now added. With clone pivot x 0.5, placeholder
    // pivot x 0, width 100 and scale 1, the clone moves by +50, so its left edge lies on the
    // placeholder's pivot.
    const engine::Vec2 pivotShift = clone->pivot() - placeholder->pivot();
    engine::Vec3 local = clone->localPosition();
    local.x += pivotShift.x * size.x * scale.x;
    local.y += pivotShift.y * size.y * scale.y;
    local.z = 0.0f;
    clone->setLocalPosition(local);
}

void UpdatePrefab::start() {
    engine::Transform* source = getPrefab();
    // With no template only this component goes, and the placeholder object stays in the scene.
    if (!source) {
        engine::Log::warning("Not found Prefab name " + prefabName);
        engine::destroy(this);
        return;
    }
    engine::GameObject* self = gameObject();
    engine::Ref<engine::GameObject> placeholder(self);
    // Copied before instantiate, because the clone's waking code may affect the source.
    const std::string templateName = source->gameObject()->name();
    engine::Ref<engine::GameObject> clone(engine::instantiate(source->gameObject(), self->parent(), false));
    // The clone wakes inside instantiate and may change anything, this placeholder included.
    if (!clone || !placeholder) return;
    engine::Transform* t = clone->transform();
    t->setPosition(transform()->position());
    t->setRotation(transform()->rotation());
    // A template that is a placeholder itself must not replace its own clone again.
    for (UpdatePrefab* inner : clone->getComponents<UpdatePrefab>()) engine::destroy(inner);
    // A template "Coin" on a placeholder "Slot" gives "[U] Coin_[Slot]".
    clone->setName("[U] " + templateName + "_[" + self->name() + "]");
    // Has to precede fitInterface, which multiplies its pivot shift by the clone's local scale.
    t->setLocalScale(transform()->localScale());
    clone->setSiblingIndex(self->siblingIndex());
    // For interface elements this overrides the position and rotation set above; a clone or
    // placeholder without a RectTransform keeps those.
    if (engine::RectTransform* own = self->rectTransform())
        if (engine::RectTransform* cloneRect = clone->rectTransform()) fitInterface(cloneRect, own);
    engine::destroy(self);
}

void UpdatePrefab::reflect(engine::TypeBuilder<UpdatePrefab>& t) {
    t.field("resizeByPrefab", &UpdatePrefab::resizeByPrefab);
    t.field("prefabName", &UpdatePrefab::prefabName);
    t.field("prefab", &UpdatePrefab::prefab);
}
