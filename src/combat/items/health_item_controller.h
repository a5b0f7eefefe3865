#pragma once
// A field item that heals whoever touches it: a fighter part (its collider tags listed in
// `affectTags`) entering its trigger, or a projectile that collects it for its fighter. Every
// touch before the item is gone at the end of the frame heals.
#include "combat/items/item_interface.h"
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"

#include <string>
#include <vector>

class StickmanArcherCharacter;

class HealthItemController : public ItemInterface {
public:
    /// Tags of the colliders (or of their ancestors) that may take the item.
    std::vector<std::string> affectTags;

    static void reflect(engine::TypeBuilder<HealthItemController>& t);

    /// Claims the item and destroys it; false when it was already claimed.
    bool setOwner(engine::GameObject* boss) override;
    /// `health` is this item's object, `coll` what touched it.
    void onHealthItemCollide(engine::GameObject* health, engine::Collider2D* coll);
    void onHealthItemCollide(engine::GameObject* health, StickmanArcherCharacter* archer);

    void awake() override;
};
