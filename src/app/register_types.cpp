// The one table of the run: every engine area and game subsystem registers its types here, in
// this order, and every engine area installs its frame hooks.
#include "app/register_types.h"

#include "app/demo/register_demo_types.h"

#include "combat/register_combat_types.h"
#include "foundation/register_foundation_types.h"
#include "modes/register_modes_types.h"
#include "online/register_online_types.h"
#include "platform/anim/anim_module.h"
#include "platform/assets/assets_module.h"
#include "platform/audio/audio_module.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"
#include "platform/input/input_script.h"
#include "platform/physics/physics_module.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/services/services_module.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/ui_module.h"
#include "platform/web/web_module.h"
#include "shop/register_shop_types.h"
#include "wallet/register_wallet_types.h"

// Only adds entries to the registry and builds no objects. A new engine area or game subsystem
// needs its own line here.
void registerAllTypes(engine::TypeRegistry& registry) {
    // The two transforms are added one by one because they have no area function in this list;
    // they come ahead of the areas.
    registry.add<engine::Transform>("Transform");
    registry.add<engine::RectTransform>("RectTransform");
    engine::assets::registerTypes(registry);
    engine::physics::registerTypes(registry);
    engine::input::registerTypes(registry);
    engine::ui::registerTypes(registry);
    engine::render::registerTypes(registry);
    engine::audio::registerTypes(registry);
    engine::anim::registerTypes(registry);
    engine::tween::registerTypes(registry);
    engine::web::registerTypes(registry);
    engine::services::registerTypes(registry);
    registerFoundationTypes(registry);
    registerWalletTypes(registry);
    registerCombatTypes(registry);
    registerModesTypes(registry);
    registerShopTypes(registry);
    registerOnlineTypes(registry);
    registerDemoTypes(registry);
}

namespace {
/// Mouse callbacks over 2D colliders follow the primary pointer, after input is polled: a press
/// picks the collider under it, drags and the release go to that same object.
void dispatchColliderPointer() {
    using engine::Input;
    using engine::physics::PointerPhase;
    // Without a main camera there is no way to turn a screen point into a world point, so the
    // pointer is ignored for this frame.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vec2 screen = Input::mousePosition();
    // Colliders live in world units while the mouse is in screen units; the z of 0 goes in with
    // the point and only x and y are used afterwards.
    engine::Vec3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
    // One phase is sent per frame, with Down ahead of Up and Up ahead of Drag. A button held for
    // five frames therefore gives one Down, then Drags, then one Up. No button means no call.
    if (Input::getMouseButtonDown(0)) engine::physics::dispatchPointer({world.x, world.y}, PointerPhase::Down);
    else if (Input::getMouseButtonUp(0)) engine::physics::dispatchPointer({world.x, world.y}, PointerPhase::Up);
    else if (Input::getMouseButton(0)) engine::physics::dispatchPointer({world.x, world.y}, PointerPhase::Drag);
}
} // namespace

// Called once from setUpEngine(), after registerAllTypes(). The hook below is added on each call,
// so a second call would add dispatchColliderPointer again.
void installEngineAreas(bool headless) {
    engine::assets::install();
    engine::physics::install();
    engine::render::install(headless ? engine::render::Backend::Software : engine::render::Backend::Window);
    engine::World::get().addHook(engine::FramePhase::Input, dispatchColliderPointer);
    // The flag is the inverse of `headless`: true asks for real sound.
    engine::audio::install(!headless);
    engine::anim::install();
    engine::tween::install();
    engine::web::install();
    engine::services::install();
}

// This and the three functions below are plain forwarders, so callers can use them without
// including the input and render headers themselves.
bool loadInputScript(const std::string& file) { return engine::InputScript::load(file); }

bool saveScreenshot(const std::string& file) { return engine::render::saveScreenshot(file); }

void screenshotAtFrame(const std::string& file, long long frame) { engine::render::screenshotAtFrame(file, frame); }

void pollPlatformEvents() { engine::render::pollWindowEvents(); }
