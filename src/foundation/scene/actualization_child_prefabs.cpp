/*
 * Builds and clears clones of templates below placeholder transforms. genPrefab makes one clone
 * under the given parent and takes its placement from that parent, leaving interface elements to
 * UpdatePrefab::fitInterface. clearChild starts one delayed destroy for each child.
 */
#include "foundation/scene/actualization_child_prefabs.h"

#include "foundation/scene/update_prefab.h"

void ActualizationChildPrefabs::genPrefab(engine::Transform* parent, engine::Transform* source) {
    if (!parent || !source) return;
    engine::Ref<engine::GameObject> holder(parent->gameObject());
    // The name is copied before instantiate, because the clone's waking code may change or destroy
    // the source.
    const std::string templateName = source->gameObject()->name();
    engine::Ref<engine::GameObject> clone(engine::instantiate(source->gameObject(), parent->gameObject(), false));
    if (!clone || !holder) return;
    engine::Transform* t = clone->transform();
    t->setPosition(parent->position());
    t->setRotation(parent->rotation());
    // An UpdatePrefab left on the clone would put yet another clone in its place once it starts.
    for (UpdatePrefab* inner : clone->getComponents<UpdatePrefab>()) engine::destroy(inner);
    clone->setName("[U] " + templateName + "_" + gameObject()->name());
    t->setLocalScale({1, 1, 0});
    clone->setSiblingIndex(holder->siblingIndex());
    if (engine::RectTransform* own = holder->rectTransform())
        if (engine::RectTransform* cloneRect = clone->rectTransform()) UpdatePrefab::fitInterface(cloneRect, own);
}

void ActualizationChildPrefabs::clearChild(engine::Transform* trans) {
    if (!trans) return;
    engine::GameObject* go = trans->gameObject();
    // The routines wait before they destroy, so the child count and the indices hold during this
    // loop.
    for (int i = 0; i < go->childCount(); ++i) startRoutine(destroyLater(engine::Ref<engine::GameObject>(go->child(i))));
}

// The Ref is held by value across the wait; a child destroyed by something else in the meantime
// reads empty and is skipped.
engine::Routine ActualizationChildPrefabs::destroyLater(engine::Ref<engine::GameObject> child) {
    co_await engine::wait::seconds(kClearDelay);
    if (child) engine::destroy(child);
}

void ActualizationChildPrefabs::reflect(engine::TypeBuilder<ActualizationChildPrefabs>& t) {
    t.field("isActualizable", &ActualizationChildPrefabs::isActualizable);
}
