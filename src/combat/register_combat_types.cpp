/*
 * Enters the combat components into the engine's type registry, tying each C++ type to the text
 * name it is registered under. The work is one straight run of calls on the registry the caller
 * passes in, with no branches and no state of its own. The 68 component headers included here
 * match the 68 registrations one to one, so a new component needs both an include and a line in
 * the function. Each call names its type as a template argument, which is why the headers are
 * included rather than the classes being forward declared.
 */
#include "combat/register_combat_types.h"
#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/ai/fly_stickman_controller.h"
#include "combat/body/object_breakout.h"
#include "combat/body/skeletal_animation_event.h"
#include "combat/body/skeletal_bone_follower.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/body/stickman_collision_controller.h"
#include "combat/body/stickman_controllable_skill_controller.h"
#include "combat/body/stickman_skill_controller.h"
#include "combat/control/bow_guide_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/control/hand_control_button.h"
#include "combat/control/line_drawer.h"
#include "combat/control/movable_object.h"
#include "combat/control/stickman_mover.h"
#include "combat/effects/boom_controller.h"
#include "combat/effects/bottle_break_animation.h"
#include "combat/effects/bullet_flash_controller.h"
#include "combat/effects/explode_behavior.h"
#include "combat/effects/explode_behavior2.h"
#include "combat/effects/snow_weapon_controller.h"
#include "combat/effects/tennis_mirror.h"
#include "combat/field/distance_test.h"
#include "combat/field/gameplay_wall_controller.h"
#include "combat/field/stop_time_register.h"
#include "combat/field/super_arrow_item.h"
#include "combat/field/tele_station.h"
#include "combat/field/teleport_container.h"
#include "combat/field/teleport_controller.h"
#include "combat/field/teleport_register.h"
#include "combat/items/freeze_element.h"
#include "combat/items/health_item_controller.h"
#include "combat/items/item_interface.h"
#include "combat/items/item_number_count_controller.h"
#include "combat/items/item_panel_button.h"
#include "combat/items/item_panel_controller.h"
#include "combat/items/item_panel_flip.h"
#include "combat/items/item_spawn_controller.h"
#include "combat/items/shield_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/rig/stickman_start_generator.h"
#include "combat/root/blood_controller.h"
#include "combat/root/character_damage_receiver.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/skills/animate_shot_controller.h"
#include "combat/skills/cowboy_skill_controller.h"
#include "combat/skills/ironman_skill_controller.h"
#include "combat/skills/lazer_controller.h"
#include "combat/skills/santa_skill_controller.h"
#include "combat/skills/spider_silk_controller.h"
#include "combat/skills/spiderman_skill_controller.h"
#include "combat/skills/stickman_skill_view_controller.h"
#include "combat/skills/stickman_skill_view_register.h"
#include "combat/spawn/stickman_armor_update.h"
#include "combat/spawn/stickman_updater.h"
#include "combat/spawn/weapon_generator.h"
#include "combat/templates/armor_update_register.h"
#include "combat/templates/bottle_break_animation_controller.h"
#include "combat/templates/grenade_explode_animation_controller.h"
#include "combat/templates/stickman_color_change.h"
#include "combat/templates/stickman_skill_information.h"
#include "combat/templates/tenis_trial_animation_controller.h"
#include "combat/templates/weapon_animation_controller.h"
#include "combat/templates/weapon_identifier.h"
#include "combat/templates/weapon_interface.h"
#include "combat/templates/weapon_register.h"
#include "platform/core/type_registry.h"

// One line per component of the duel; keep them in name order.
void registerCombatTypes(engine::TypeRegistry& registry) {
    // The type and the string are two separate arguments, and the compiler does not compare them.
    // After renaming a class, change the string by hand only if the registered name is meant to
    // change too, because anything that refers to the old text would no longer match it.
    registry.add<AnimateShotController>("AnimateShotController");
    registry.add<ArmorUpdateRegister>("ArmorUpdateRegister");
    registry.add<ArrowController>("ArrowController");
    registry.add<AutomaticSpawnController>("AutomaticSpawnController");
    registry.add<AutomaticStickmanController>("AutomaticStickmanController");
    registry.add<BloodController>("BloodController");
    registry.add<BoomController>("BoomController");
    // This name is the beginning of the next one, and both are full entries for different types. A
    // search for the shorter string finds both lines, so compare the whole literal, closing quote
    // included, before editing either.
    registry.add<BottleBreakAnimation>("BottleBreakAnimation");
    registry.add<BottleBreakAnimationController>("BottleBreakAnimationController");
    registry.add<BowGuideController>("BowGuideController");
    registry.add<BulletFlashController>("BulletFlashController");
    registry.add<CharacterDamageReceiver>("CharacterDamageReceiver");
    registry.add<CowboySkillController>("CowboySkillController");
    registry.add<DragConsoleController>("DragConsoleController");
    registry.add<ExplodeBehavior>("ExplodeBehavior");
    // Differs from the line above only by the final digit, in the type and in the string. Both
    // must carry the digit, since a slip in one of them would still compile.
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
    // The spelling with a z is the registered name and also that of the class and its header.
    // Correcting it in one place alone would leave the three out of step.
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
    // StickmanArcherCharacter comes from the root folder and StickmanArcherController, on the next
    // line, from the body folder. They are separate components, so neither line can stand in for
    // the other.
    registry.add<StickmanArcherCharacter>("StickmanArcherCharacter");
    registry.add<StickmanArcherController>("StickmanArcherController");
    registry.add<StickmanArmorUpdate>("StickmanArmorUpdate");
    registry.add<StickmanCollisionController>("StickmanCollisionController");
    registry.add<StickmanColorChange>("StickmanColorChange");
    registry.add<StickmanControllableSkillController>("StickmanControllableSkillController");
    registry.add<StickmanMover>("StickmanMover");
    // Stands among the Stickman names although it begins with F, so look for it by text and not by
    // its place in the alphabet.
    registry.add<FlyStickmanController>("FlyStickmanController");
    registry.add<StickmanSkillController>("StickmanSkillController");
    registry.add<StickmanSkillInformation>("StickmanSkillInformation");
    registry.add<StickmanSkillViewController>("StickmanSkillViewController");
    registry.add<StickmanSkillViewRegister>("StickmanSkillViewRegister");
    // This component exposes a single field through its reflect function, "limitUpdated". Its
    // object lists are filled again in awake, which also records the "normal" aspect.
    registry.add<StickmanStartGenerator>("StickmanStartGenerator");
    registry.add<StickmanUpdater>("StickmanUpdater");
    // Spelled with one n here and with two in TennisMirror on the next line. Each string repeats
    // the spelling of its own class, so a search for one form misses the other.
    registry.add<TenisTrialAnimationController>("TenisTrialAnimationController");
    registry.add<TennisMirror>("TennisMirror");
    registry.add<WeaponAnimationController>("WeaponAnimationController");
    registry.add<WeaponGenerator>("WeaponGenerator");
    registry.add<WeaponIdentifier>("WeaponIdentifier");
    registry.add<WeaponInterface>("WeaponInterface");
    registry.add<WeaponRegister>("WeaponRegister");
    // From here to the end the entries form a second group that does not continue the alphabetical
    // run above. To learn whether a type is already registered, check this group as well as the
    // sorted part.
    registry.add<GameplayWallController>("GameplayWallController");
    registry.add<TeleportController>("TeleportController");
    // TeleStation lacks the "port" of its three neighbours, so a search for "Teleport" passes over
    // it.
    registry.add<TeleStation>("TeleStation");
    registry.add<TeleportContainer>("TeleportContainer");
    registry.add<TeleportRegister>("TeleportRegister");
    registry.add<StopTimeRegister>("StopTimeRegister");
    registry.add<SuperArrowItem>("SuperArrowItem");
    registry.add<DistanceTest>("DistanceTest");
}

