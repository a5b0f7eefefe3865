/*
 * Swaps a placeholder for a clone of its template while the placeholder wakes. The clone is made
 * first, then placed, named and ordered from the placeholder's own values, and the placeholder or
 * its component is destroyed last.
 */
#include "foundation/relays/transform_updater.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

void TransformUpdater::awake() {
    if (!Template) {
        engine::Log::error("TransformUpdater on '" + gameObject()->name() + "' has no template to put in its place");
        return;
    }
    engine::GameObject* self = gameObject();
    engine::GameObject* parent = UpdateAsChild ? self : self->parent();
    // The clone wakes inside instantiate and may change anything, this placeholder included.
    engine::Ref<engine::GameObject> placeholder(self);
    engine::Ref<engine::GameObject> clone(engine::instantiate(Template->gameObject(), parent, false));
    // Without a clone the placeholder stays as it was; without the placeholder there is nothing
    // left to read the position, name and sibling index from.
    if (!clone || !placeholder) return;
    engine::Transform* t = clone->transform();
    if (UpdateAsChild) {
        t->setLocalPosition({0, 0, 0});
    } else {
        t->setLocalPosition(transform()->localPosition());
        if (UpdateScale) t->setLocalScale(transform()->localScale());
    }
    clone->setName(self->name());
    if (UpdateAsChild) {
        engine::destroy(this);
    } else {
        // The index is read from the placeholder, so this has to come before its destruction.
        clone->setSiblingIndex(self->siblingIndex());
        engine::destroy(self);
    }
}

void TransformUpdater::reflect(engine::TypeBuilder<TransformUpdater>& t) {
    t.field("UpdateAsChild", &TransformUpdater::UpdateAsChild);
    t.field("UpdateScale", &TransformUpdater::UpdateScale);
    t.field("Template", &TransformUpdater::Template);
}
