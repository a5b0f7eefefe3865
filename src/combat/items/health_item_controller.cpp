/*
 * Turns a touch on a field item into healing. The relay added on waking reports each trigger
 * entry, the collider is traced up to its fighter, and that fighter claims the item and gains
 * health. Code that already knows the fighter can enter at the second overload.
 */
#include "combat/items/health_item_controller.h"

#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "foundation/relays/trigger_enter_exit_callback_2d.h"

void HealthItemController::reflect(engine::TypeBuilder<HealthItemController>& t) {
    t.base<ItemInterface>();
    t.field("affectTags", &HealthItemController::affectTags);
}

void HealthItemController::awake() {
    auto* relay = gameObject()->addComponent<TriggerEnterExitCallback2D>();
    relay->acceptTags = affectTags;
    relay->affectToParent = true;
    relay->onTriggerEnter.add(
        this, [this](engine::GameObject* self, engine::Collider2D* other) { onHealthItemCollide(self, other); });
}

bool HealthItemController::setOwner(engine::GameObject* boss) {
    if (!ItemInterface::setOwner(boss)) return false;
    // Reached only by the first successful claim, so destruction is requested once.
    engine::destroy(gameObject());
    return true;
}

void HealthItemController::onHealthItemCollide(engine::GameObject* health, engine::Collider2D* coll) {
    if (!coll) return;
    onHealthItemCollide(health, coll->getComponentInParent<StickmanArcherCharacter>());
}

void HealthItemController::onHealthItemCollide(engine::GameObject*, StickmanArcherCharacter* archer) {
    if (!archer) return;
    // The result is not checked: a second touch in the same frame leaves the owner unchanged but
    // still heals.
    setOwner(archer->gameObject());
    if (archer->health) archer->addHealth(archer->health->maximumHealth);
}
