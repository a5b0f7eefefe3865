#include "combat/animate_shot_controller.h"
#include "combat/armor_update_register.h"
#include "combat/arrow_controller.h"
#include "combat/automatic_spawn_controller.h"
#include "combat/automatic_stickman_controller.h"
#include "combat/blood_controller.h"
#include "combat/boom_controller.h"
#include "combat/bottle_break_animation.h"
#include "combat/bottle_break_animation_controller.h"
#include "combat/bow_guide_controller.h"
#include "combat/bullet_flash_controller.h"
#include "combat/character_damage_receiver.h"
#include "combat/cowboy_skill_controller.h"
#include "combat/drag_console_controller.h"
#include "combat/explode_behavior.h"
#include "combat/explode_behavior2.h"
#include "combat/fly_stickman_controller.h"
#include "combat/freeze_element.h"
#include "combat/grenade_explode_animation_controller.h"
#include "combat/hand_control_button.h"
#include "combat/health_controller.h"
#include "combat/health_item_controller.h"
#include "combat/ironman_skill_controller.h"
#include "combat/item_interface.h"
#include "combat/item_number_count_controller.h"
#include "combat/item_panel_button.h"
#include "combat/item_panel_controller.h"
#include "combat/item_panel_flip.h"
#include "combat/item_spawn_controller.h"
#include "combat/lazer_controller.h"
#include "combat/line_drawer.h"
#include "combat/movable_object.h"
#include "combat/object_breakout.h"
#include "combat/register_combat_types.h"
#include "combat/santa_skill_controller.h"
#include "combat/shield_controller.h"
#include "combat/skeletal_animation_event.h"
#include "combat/skeletal_bone_follower.h"
#include "combat/snow_weapon_controller.h"
#include "combat/spider_silk_controller.h"
#include "combat/spiderman_skill_controller.h"
#include "combat/stickman_archer_character.h"
#include "combat/stickman_archer_controller.h"
#include "combat/stickman_armor_update.h"
#include "combat/stickman_collision_controller.h"
#include "combat/stickman_color_change.h"
#include "combat/stickman_controllable_skill_controller.h"
#include "combat/stickman_mover.h"
#include "combat/stickman_skill_controller.h"
#include "combat/stickman_skill_information.h"
#include "combat/stickman_skill_view_controller.h"
#include "combat/stickman_skill_view_register.h"
#include "combat/stickman_start_generator.h"
#include "combat/stickman_updater.h"
#include "combat/tenis_trial_animation_controller.h"
#include "combat/tennis_mirror.h"
#include "combat/weapon_animation_controller.h"
#include "combat/weapon_generator.h"
#include "combat/weapon_identifier.h"
#include "combat/weapon_interface.h"
#include "combat/weapon_register.h"
#include "platform/core/type_registry.h"

// One line per component of the duel; keep them in name order.
void registerCombatTypes(engine::TypeRegistry& registry) {
    registry.add<AnimateShotController>("AnimateShotController");
    registry.add<ArmorUpdateRegister>("ArmorUpdateRegister");
    registry.add<ArrowController>("ArrowController");
    registry.add<AutomaticSpawnController>("AutomaticSpawnController");
    registry.add<AutomaticStickmanController>("AutomaticStickmanController");
    registry.add<BloodController>("BloodController");
    registry.add<BoomController>("BoomController");
    registry.add<BottleBreakAnimation>("BottleBreakAnimation");
    registry.add<BottleBreakAnimationController>("BottleBreakAnimationController");
    registry.add<BowGuideController>("BowGuideController");
    registry.add<BulletFlashController>("BulletFlashController");
    registry.add<CharacterDamageReceiver>("CharacterDamageReceiver");
    registry.add<CowboySkillController>("CowboySkillController");
    registry.add<DragConsoleController>("DragConsoleController");
    registry.add<ExplodeBehavior>("ExplodeBehavior");
    registry.add<ExplodeBehavior2>("ExplodeBehavior2");
    registry.add<FreezeElement>("FreezeElement");
    registry.add<GrenadeExplodeAnimationController>("GrenadeExplodeAnimationController");
    registry.add<HandControlButton>("HandControlButton");
    registry.add<HealthController>("HealthController");
    registry.add<HealthItemController>("HealthItemController");
    registry.add<IronmanSkillController>("IronmanSkillController");
    registry.add<ItemInterface>("ItemInterface");
    registry.add<ItemNumberCountController>("ItemNumberCountController");
    registry.add<ItemPanelButton>("ItemPanelButton");
    registry.add<ItemPanelController>("ItemPanelController");
    registry.add<ItemPanelFlip>("ItemPanelFlip");
    registry.add<ItemSpawnController>("ItemSpawnController");
    registry.add<LazerController>("LazerController");
    registry.add<LineDrawer>("LineDrawer");
    registry.add<MovableObject>("MovableObject");
    registry.add<ObjectBreakout>("ObjectBreakout");
    registry.add<SantaSkillController>("SantaSkillController");
    registry.add<ShieldController>("ShieldController");
    registry.add<SkeletalAnimationEvent>("SkeletalAnimationEvent");
    registry.add<SkeletalBoneFollower>("SkeletalBoneFollower");
    registry.add<SnowWeaponController>("SnowWeaponController");
    registry.add<SpiderSilkController>("SpiderSilkController");
    registry.add<SpidermanSkillController>("SpidermanSkillController");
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
    registry.add<StickmanSkillViewController>("StickmanSkillViewController");
    registry.add<StickmanSkillViewRegister>("StickmanSkillViewRegister");
    registry.add<StickmanStartGenerator>("StickmanStartGenerator");
    registry.add<StickmanUpdater>("StickmanUpdater");
    registry.add<TenisTrialAnimationController>("TenisTrialAnimationController");
    registry.add<TennisMirror>("TennisMirror");
    registry.add<WeaponAnimationController>("WeaponAnimationController");
    registry.add<WeaponGenerator>("WeaponGenerator");
    registry.add<WeaponIdentifier>("WeaponIdentifier");
    registry.add<WeaponInterface>("WeaponInterface");
    registry.add<WeaponRegister>("WeaponRegister");
}
