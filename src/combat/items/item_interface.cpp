/*
 * Keeps the first claim on an item: while an owner is set, further claims change nothing.
 */
#include "combat/items/item_interface.h"

void ItemInterface::reflect(engine::TypeBuilder<ItemInterface>& t) { t.field("owner", &ItemInterface::owner); }

bool ItemInterface::setOwner(engine::GameObject* gameObject) {
    if (owner) return false;
    owner = gameObject;
    return true;
}
