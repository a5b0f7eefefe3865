/*
 * Destroys whatever object touches this one, through either a trigger or a solid contact, with no
 * filter by tag or type.
 */
#include "foundation/relays/destroy_everything_controller.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"

void DestroyEverythingController::onTriggerEnter2D(engine::Collider2D& other) { engine::destroy(other.gameObject()); }

void DestroyEverythingController::onCollisionEnter2D(const engine::Collision2D& collision) {
    engine::destroy(collision.gameObject());
}
