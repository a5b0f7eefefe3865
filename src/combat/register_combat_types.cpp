#include "combat/register_combat_types.h"

#include "combat/armor_update_register.h"
#include "combat/arrow_controller.h"
#include "combat/automatic_spawn_controller.h"
#include "combat/automatic_stickman_controller.h"
#include "combat/blood_controller.h"
#include "combat/bow_guide_controller.h"
#include "combat/character_damage_receiver.h"
#include "combat/drag_console_controller.h"
#include "combat/fly_stickman_controller.h"
#include "combat/freeze_element.h"
#include "combat/hand_control_button.h"
#include "combat/health_controller.h"
#include "combat/health_item_controller.h"
#include "combat/item_interface.h"
#include "combat/item_panel_controller.h"
#include "combat/item_spawn_controller.h"
#include "combat/line_drawer.h"
#include "combat/movable_object.h"
#include "combat/object_breakout.h"
#include "combat/shield_controller.h"
#include "combat/skeletal_animation_event.h"
#include "combat/skeletal_bone_follower.h"
#include "combat/stickman_archer_character.h"
#include "combat/stickman_archer_controller.h"
#include "combat/stickman_armor_update.h"
#include "combat/stickman_collision_controller.h"
#include "combat/stickman_color_change.h"
#include "combat/stickman_controllable_skill_controller.h"
#include "combat/stickman_mover.h"
#include "combat/stickman_skill_controller.h"
#include "combat/stickman_skill_information.h"
#include "combat/stickman_start_generator.h"
#include "combat/stickman_updater.h"
#include "combat/weapon_generator.h"
#include "combat/weapon_identifier.h"
#include "combat/weapon_interface.h"
#include "combat/weapon_register.h"
#include "platform/core/type_registry.h"

// One line per component of the duel; keep them in name order.
void registerCombatTypes(engine::TypeRegistry& registry) {
    registry.add<ArmorUpdateRegister>("ArmorUpdateRegister");
    registry.add<ArrowController>("ArrowController");
    registry.add<AutomaticSpawnController>("AutomaticSpawnController");
    registry.add<AutomaticStickmanController>("AutomaticStickmanController");
    registry.add<BloodController>("BloodController");
    registry.add<BowGuideController>("BowGuideController");
    registry.add<CharacterDamageReceiver>("CharacterDamageReceiver");
    registry.add<DragConsoleController>("DragConsoleController");
    registry.add<FreezeElement>("FreezeElement");
    registry.add<HandControlButton>("HandControlButton");
    registry.add<HealthController>("HealthController");
    registry.add<HealthItemController>("HealthItemController");
    registry.add<ItemInterface>("ItemInterface");
    registry.add<ItemPanelController>("ItemPanelController");
    registry.add<ItemSpawnController>("ItemSpawnController");
    registry.add<LineDrawer>("LineDrawer");
    registry.add<MovableObject>("MovableObject");
    registry.add<ObjectBreakout>("ObjectBreakout");
    registry.add<ShieldController>("ShieldController");
    registry.add<SkeletalAnimationEvent>("SkeletalAnimationEvent");
    registry.add<SkeletalBoneFollower>("SkeletalBoneFollower");
    registry.add<StickmanArcherCharacter>("StickmanArcherCharacter");
    registry.add<StickmanArcherController>("StickmanArcherController");
    registry.add<StickmanArmorUpdate>("StickmanArmorUpdate");
    registry.add<StickmanCollisionController>("StickmanCollisionController");
    registry.add<StickmanColorChange>("StickmanColorChange");
    registry.add<StickmanControllableSkillController>("StickmanControllableSkillController");
    registry.add<StickmanMover>("StickmanMover");
    registry.add<FlyStickmanController>("FlyStickmanController");
    registry.add<StickmanSkillController>("StickmanSkillController");
    registry.add<StickmanSkillInformation>("StickmanSkillInformation");
    registry.add<StickmanStartGenerator>("StickmanStartGenerator");
    registry.add<StickmanUpdater>("StickmanUpdater");
    registry.add<WeaponGenerator>("WeaponGenerator");
    registry.add<WeaponIdentifier>("WeaponIdentifier");
    registry.add<WeaponInterface>("WeaponInterface");
    registry.add<WeaponRegister>("WeaponRegister");
}
