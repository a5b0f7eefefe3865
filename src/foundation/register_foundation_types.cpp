/*
 * Fills the registry it is given with the foundation's types, one add call per type, each under a
 * string equal to the class name. The calls run straight through with no condition, so one call of
 * the function adds the whole set. The includes supply the class definitions that the add template
 * is instantiated with. The base class of the collision relays is added before the relays that
 * build on it.
 */
#include "foundation/register_foundation_types.h"

#include "foundation/ads/show_admob.h"
#include "foundation/interface/button_lurch_controller.h"
#include "foundation/interface/change_exclude.h"
#include "foundation/interface/change_text.h"
#include "foundation/interface/draggable.h"
#include "foundation/interface/object_switch_image.h"
#include "foundation/interface/popup.h"
#include "foundation/interface/rect_transform_touch.h"
#include "foundation/interface/text_value_count_to.h"
#include "foundation/layout/camera_fit_rect_transform.h"
#include "foundation/layout/canvas_world_space_scaler.h"
#include "foundation/layout/parent_size_update.h"
#include "foundation/layout/rect_transform_clone_size.h"
#include "foundation/layout/rect_transform_dimensions_callback.h"
#include "foundation/layout/rect_transform_position_flip.h"
#include "foundation/layout/rect_transform_resize_by_ads.h"
#include "foundation/layout/rectransform_follow_rect_transform.h"
#include "foundation/layout/update_drag_threshold.h"
#include "foundation/relays/box_collider_fitter.h"
#include "foundation/relays/capsule_collider_fitter.h"
#include "foundation/relays/circle_collider_fitter.h"
#include "foundation/relays/collider_callback_interface.h"
#include "foundation/relays/collider_shapness.h"
#include "foundation/relays/collision_callback_2d.h"
#include "foundation/relays/collision_enter_exit_callback_2d.h"
#include "foundation/relays/collision_sound_controller.h"
#include "foundation/relays/destroy_everything_controller.h"
#include "foundation/relays/right_hand_detect_callback.h"
#include "foundation/relays/transform_gripper.h"
#include "foundation/relays/transform_updater.h"
#include "foundation/relays/trigger_callback_2d.h"
#include "foundation/relays/trigger_enter_exit_callback_2d.h"
#include "foundation/scene/actualization_child_prefabs.h"
#include "foundation/scene/blank_behaviour.h"
#include "foundation/scene/debug_view.h"
#include "foundation/scene/destroyer.h"
#include "foundation/scene/dont_destroy_on_load_view.h"
#include "foundation/scene/fps_controller.h"
#include "foundation/scene/particles_to_worldspace.h"
#include "foundation/scene/random_particle.h"
#include "foundation/scene/update_prefab.h"
#include "foundation/services/firebase_control.h"
#include "foundation/services/google_play_service_manager.h"
#include "foundation/services/moregame.h"
#include "foundation/services/one_signal_service.h"
#include "foundation/services/rate_me_controller.h"
#include "foundation/settings/clear_player_pref.h"
#include "foundation/sound/background_audio_controller.h"
#include "foundation/sound/setting_control_button.h"
#include "foundation/sound/setting_music_button.h"
#include "foundation/sound/sound_button_controller.h"
#include "foundation/sound/sound_controller.h"
#include "foundation/sound/sound_play.h"
#include "foundation/sound/vibrate_button_controller.h"
#include "foundation/tweens/delay_callback.h"
#include "foundation/tweens/execute_on_main_thread_controller.h"
#include "foundation/tweens/sequence_action.h"
#include "foundation/tweens/tween_action.h"
#include "foundation/tweens/tween_action_fixed_update.h"
#include "foundation/tweens/tween_number.h"
#include "platform/core/type_registry.h"

// Each line names its type twice: the template argument picks the class at compile time, and the
// string is the name it gets at run time. The compiler does not compare the two, so a line copied
// for a new type and left with the old string still builds. A new type needs its include above as
// well as its line here.
void registerFoundationTypes(engine::TypeRegistry& registry) {
    registry.add<ClearPlayerPref>("ClearPlayerPref");
    registry.add<TweenAction>("TweenAction");
    registry.add<TweenActionFixedUpdate>("TweenActionFixedUpdate");
    registry.add<TweenNumber>("TweenNumber");
    registry.add<DelayCallback>("DelayCallback");
    registry.add<SequenceAction>("SequenceAction");
    registry.add<ExecuteOnMainThreadController>("ExecuteOnMainThreadController");
    registry.add<RectTransformResizeByAds>("RectTransformResizeByAds");
    // This is the base that holds the filter lists. Its constructor is protected, so ordinary code
    // cannot create one on its own. The collision relays below name it in their own reflect
    // functions to take over its fields.
    registry.add<ColliderCallbackInterface>("ColliderCallbackInterface");
    registry.add<TriggerCallback2D>("TriggerCallback2D");
    registry.add<TriggerEnterExitCallback2D>("TriggerEnterExitCallback2D");
    // This relay has enter, stay and exit events, while the EnterExit one that follows has no stay
    // event. They are separate classes with the same base, so neither can stand in for the other
    // where a type is asked for.
    registry.add<CollisionCallback2D>("CollisionCallback2D");
    registry.add<CollisionEnterExitCallback2D>("CollisionEnterExitCallback2D");
    registry.add<ShowAdmob>("ShowAdmob");
    registry.add<Popup>("Popup");
    registry.add<ButtonLurchController>("ButtonLurchController");
    registry.add<TextValueCountTo>("TextValueCountTo");
    registry.add<RectTransformTouch>("RectTransformTouch");
    registry.add<ObjectSwitchImage>("ObjectSwitchImage");
    registry.add<ChangeText>("ChangeText");
    registry.add<Draggable>("Draggable");
    registry.add<ChangeExclude>("ChangeExclude");
    registry.add<SoundController>("SoundController");
    registry.add<ParentSizeUpdate>("ParentSizeUpdate");
    registry.add<RectTransformCloneSize>("RectTransformCloneSize");
    registry.add<RectTransformDimensionsCallback>("RectTransformDimensionsCallback");
    registry.add<RectTransformPositionFlip>("RectTransformPositionFlip");
    // The first word is spelled with a lower-case t, in the class name and in the string alike,
    // unlike the neighbouring RectTransform names. Keep both spellings in step when either is
    // edited.
    registry.add<RectransformFollowRectTransform>("RectransformFollowRectTransform");
    registry.add<CameraFitRectTransform>("CameraFitRectTransform");
    registry.add<CanvasWorldSpaceScaler>("CanvasWorldSpaceScaler");
    // Only referencePixelDrag is exposed by this type's reflect. The threshold worked out from it
    // is handed to the event system and not kept in the component.
    registry.add<UpdateDragThreshold>("UpdateDragThreshold");
    // The type name is written Shapness, while its exposed members are sharpness and setSharpness,
    // so a text search for one spelling does not find the other.
    registry.add<ColliderShapness>("ColliderShapness");
    // Its reflect exposes LastSoundTime next to the settings, so the running timestamp can be
    // reached by name too.
    registry.add<CollisionSoundController>("CollisionSoundController");
    // The box, capsule and circle fitters follow one pattern: each exposes its collider reference,
    // its rectangle and updateSize. A change to the pattern in one of them usually has to be
    // repeated in the other two.
    registry.add<BoxColliderFitter>("BoxColliderFitter");
    registry.add<CapsuleColliderFitter>("CapsuleColliderFitter");
    // The collider field of this type is called boxCollider, the same name the box fitter uses,
    // but it holds a circle collider. Code that goes by field name cannot tell the collider's kind
    // from it.
    registry.add<CircleColliderFitter>("CircleColliderFitter");
    registry.add<RightHandDetectCallback>("RightHandDetectCallback");
    registry.add<TransformGripper>("TransformGripper");
    registry.add<TransformUpdater>("TransformUpdater");
    // The reflect function of this type is empty, so it adds no fields or methods of its own.
    registry.add<DestroyEverythingController>("DestroyEverythingController");
    registry.add<SoundPlay>("SoundPlay");
    registry.add<BackgroundAudioController>("BackgroundAudioController");
    registry.add<SoundButtonController>("SoundButtonController");
    registry.add<SettingMusicButton>("SettingMusicButton");
    registry.add<SettingControlButton>("SettingControlButton");
    registry.add<VibrateButtonController>("VibrateButtonController");
    registry.add<FirebaseControl>("FirebaseControl");
    registry.add<GooglePlayServiceManager>("GooglePlayServiceManager");
    // The class declares no data members, so there is no state of its own to expose.
    registry.add<OneSignalService>("OneSignalService");
    registry.add<RateMeController>("RateMeController");
    registry.add<Moregame>("Moregame");
    registry.add<ActualizationChildPrefabs>("ActualizationChildPrefabs");
    registry.add<BlankBehaviour>("BlankBehaviour");
    registry.add<DebugView>("DebugView");
    registry.add<Destroyer>("Destroyer");
    registry.add<DontDestroyOnLoadView>("DontDestroyOnLoadView");
    // The string keeps the capitals of the class name, FPSController.
    registry.add<FPSController>("FPSController");
    registry.add<ParticlesToWorldspace>("ParticlesToWorldspace");
    registry.add<RandomParticle>("RandomParticle");
    registry.add<UpdatePrefab>("UpdatePrefab");
}
