#pragma once
// Base of a field item: the first fighter that claims it becomes its owner.
#include "platform/core/core.h"

class ItemInterface : public engine::Component {
public:
    /// Empty until the item is claimed.
    engine::Ref<engine::GameObject> owner;

    static void reflect(engine::TypeBuilder<ItemInterface>& t);

    /// Claims the item for `gameObject`; false when it already has an owner.
    virtual bool setOwner(engine::GameObject* gameObject);
};
