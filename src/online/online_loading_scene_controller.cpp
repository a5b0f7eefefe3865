/*
 * Runs the small practice game played while an opponent is searched for. A fighter is spawned at
 * the end of the first frame and again a delay after each death; kills add to the score, and
 * reaching score steps makes the game harder. Shared spawning work is left to `player_spawn` and
 * the steps to `KillSteps`. The search itself belongs to `OnlineLoadingCommunicate`, whose object
 * survives scene loads, so the exits to the menus cancel it before they load another scene.
 */
#include "online/online_loading_scene_controller.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/control/movable_object.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "foundation/facade/global_function.h"
#include "foundation/utilities/uni_go_func.h"
#include "modes/kill_steps.h"
#include "modes/player_spawn.h"
#include "modes/scene_manager.h"
#include "online/online_loading_communicate.h"
#include "online/online_scene_manager.h"
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/ui/canvas.h"
#include "wallet/game_pref.h"
#include "wallet/weapon_pref.h"

#include <algorithm>

// --- Set-up -------------------------------------------------------------------------------------

void OnlineLoadingSceneController::awake() {
    instance = this;
    playing = true;
    bestscore = GamePref::getScore();
    // Static settings of the automatic opponents: they outlast this scene until something sets
    // them again.
    AutomaticStickmanController::perfectShotCountMin = 3;
    AutomaticStickmanController::perfectShotCountMax = 6;
    AutomaticStickmanController::shootDelay = 4.5f;
}

void OnlineLoadingSceneController::start() {
    // Put off to the end of the frame; the reference check covers a scene closed before then.
    startRoutine(UniGOFunc::endFrameCoroutine([self = engine::Ref<OnlineLoadingSceneController>(this)] {
        if (self) self->generatePlayer();
    }));
}

void OnlineLoadingSceneController::onDestroy() {
    // Cleared only if it still points here, so a newer controller that has already registered
    // keeps its place.
    if (instance.get() == this) instance = nullptr;
}

void OnlineLoadingSceneController::onApplicationPause(bool paused) {
    // Sending the game to the background counts as leaving: the search is cancelled and the mode
    // selection loads.
    if (paused) backButton();
}

// --- Players ------------------------------------------------------------------------------------

void OnlineLoadingSceneController::generatePlayer() {
    playerAlive = true;
    // A living fighter is kept, so a repeated call doesn't put a second one in the scene.
    if (player && player->archer() && player->archer()->alive) return;
    auto fighterName = [] {
        const WeaponPref::WeaponProperty* weapon = WeaponPref::getCurrentActiveWeapon();
        if (!weapon) {
            engine::Log::warning("The stored active weapon names no weapon; the player takes the bow");
            // An unknown stored weapon falls back to the first in the list, so there is a name to
            // spawn with.
            weapon = &WeaponPref::weapons().front();
        }
        // The waiting game's fighter is the weapon's plain form (without the ending "_M").
        return weapon->resourceName;
    };
    // The result replaces `playingStickman` only when a clone was made; on failure the earlier
    // reference stays.
    if (engine::Transform* clone = player_spawn::clonePlayer(
            this, playerPrefab, fighterName, [this] { onPlayerDie(); }, [this](StickmanUpdater* u) { fighterReady(u); },
            "The waiting game", "The player template lacks its spawn point or its drag control"))
        playingStickman = clone;
}

// Called with the spawned fighter's updater: clears away the previous fighter, then takes the new
// one as `player`. The shield burst is skipped while `firstPlayer` is set, so it goes to respawned
// fighters.
void OnlineLoadingSceneController::fighterReady(StickmanUpdater* updater) {
    if (player || playingStickman) player_spawn::clearPreviousPlayer(playingStickman, *updater);
    player = updater->stickman;
    if (!firstPlayer && player) startRoutine(player_spawn::shieldBurst(player, false));
    firstPlayer = false;
}

void OnlineLoadingSceneController::onPlayerDie() {
    playerAlive = false;
    startRoutine(delayCoroutine([this] { generatePlayer(); }, kRespawnDelay));
}

engine::Routine OnlineLoadingSceneController::delayCoroutine(std::function<void()> action, float delay) {
    co_await engine::wait::seconds(delay);
    if (action) action();
}

// Hitting any part of a fighter sets `playing`, since the search goes up through the parents from
// the collider. Hits on other things change nothing.
void OnlineLoadingSceneController::playerArrowHit(float, ArrowController*, const engine::Collision2D& collision) {
    if (!gameObject()->activeInHierarchy()) return;
    // The contact as the projectile saw it: its other side is what was hit.
    engine::Collider2D* hit = collision.collider();
    if (hit && hit->gameObject()->getComponentInParent<StickmanArcherCharacter>()) playing = true;
}

// --- Kill steps ---------------------------------------------------------------------------------

void OnlineLoadingSceneController::addScore(int add) {
    if (!playing) return;
    score += add;
    KillSteps::reach(
        score,
        {.opponentsWalk =
             [] {
                 for (AutomaticSpawnController* spawner : engine::Scenes::findObjectsOfType<AutomaticSpawnController>())
                     spawner->isStickmanMove = true;
             },
         .raiseBarrier = nullptr, // the waiting game has no barrier
         .playerWalks =
             [this] {
                 // The fighter now in play starts to walk, and so does the template below, so that
                 // fighters cloned from it later walk too.
                 if (player && player->gameObject()->parent())
                     if (auto* spawn = player->gameObject()->parent()->getComponent<StickmanUpdater>())
                         moveStickarcher(spawn);
                 if (playerPrefab)
                     if (auto* spawn = playerPrefab->gameObject()->getComponentInChildren<StickmanUpdater>(true))
                         moveStickarcher(spawn);
             },
         .secondOpponent = [this] { twoStickman(); },
         .superHealth = [this] { stickmanSuperHealth(); }});
}

// Makes a spawn point move back and forth along the "StickmanMovePoint" beside it. Without that
// path the mover is still added, but gets no points to follow.
void OnlineLoadingSceneController::moveStickarcher(StickmanUpdater* spawn) {
    if (!spawn) return;
    auto* mover = spawn->gameObject()->addComponent<MovableObject>();
    mover->speed = 120.0f;
    mover->loopType = engine::LoopType::Yoyo;
    // A fighter stops walking when it dies.
    spawn->onDie.add(mover, [moverRef = engine::Ref<MovableObject>(mover)] {
        if (moverRef) moverRef->stopMove();
    });
    engine::GameObject* parent = spawn->gameObject()->parent();
    engine::GameObject* path = parent ? parent->findChild("StickmanMovePoint") : nullptr;
    if (!path) {
        engine::Log::warning("Spawn point \"" + spawn->gameObject()->name() +
                             "\" has no \"StickmanMovePoint\" beside it");
        return;
    }
    // Only the path's x is changed, to line it up with the spawn: a path at (2, 7) and a spawn at
    // x 5 give (5, 7).
    engine::Vec3 at = path->transform()->position();
    at.x = spawn->transform()->position().x;
    path->transform()->setPosition(at);
    mover->points = path->transform();
}

void OnlineLoadingSceneController::stickmanSuperHealth() {
    // Stops at the first spawner that accepts, so one call strengthens one opponent at most.
    for (AutomaticSpawnController* spawner : engine::Scenes::findObjectsOfType<AutomaticSpawnController>())
        if (spawner->superHealth()) return;
}

void OnlineLoadingSceneController::twoStickman() {
    // The flag limits the split to one, however often the step is reached.
    if (usedTwoStickman) return;
    usedTwoStickman = true;
    player_spawn::splitSpawner();
}

AutomaticSpawnController* OnlineLoadingSceneController::cloneSpawner(AutomaticSpawnController* spawner) {
    return player_spawn::cloneSpawner(spawner);
}

void OnlineLoadingSceneController::updateSameSize(engine::Transform* source, engine::Transform* newTransform) {
    player_spawn::updateSameSize(source, newTransform);
}

const std::vector<int>& OnlineLoadingSceneController::rewardScorePoints() {
    // Drawn on the first call and then kept, so later questions are answered from the same points.
    if (!_rewardScorePoints) {
        std::vector<int> points(51);
        // A placeholder that no kill count can match.
        points[0] = -1;
        points[1] = engine::Random::range(11, 30);
        for (int k = 2; k <= 50; ++k) {
            // Each point comes from its own band of 30, and the second also keeps 15 from the
            // first. With a first point of 29, the second is drawn from 44 up instead of 30; from
            // the third on, the band's start is always the larger value.
            const int low = std::max(points[1] + 15, 30 * (k - 1));
            points[static_cast<size_t>(k)] = engine::Random::range(low, 30 * k);
        }
        _rewardScorePoints = std::move(points);
    }
    return *_rewardScorePoints;
}

bool OnlineLoadingSceneController::hasReward(int kills) {
    const std::vector<int>& points = rewardScorePoints();
    return std::find(points.begin(), points.end(), kills) != points.end();
}

// Looks under each canvas in turn and returns the first match, or null if no canvas has the name.
engine::GameObject* OnlineLoadingSceneController::find(const std::string& name) const {
    for (engine::Canvas* canvas : engine::Scenes::findObjectsOfType<engine::Canvas>())
        if (engine::GameObject* go = canvas->gameObject()->findChild(name)) return go;
    return nullptr;
}

// --- Leaving ------------------------------------------------------------------------------------

void OnlineLoadingSceneController::cancelSearch() {
    OnlineLoadingCommunicate* search = OnlineLoadingCommunicate::i.get();
    // The static reference is set in the search's `start`, so before that the object is looked up
    // by type.
    if (!search) search = engine::Scenes::findObjectOfType<OnlineLoadingCommunicate>();
    if (search) search->cancelFind();
}

void OnlineLoadingSceneController::backButton() {
    // The back button and an application pause can both come here; the flag lets only the first
    // one load the scene.
    if (leaved) return;
    leaved = true;
    cancelSearch();
    OnlineSceneManager::loadSelectMode();
}

void OnlineLoadingSceneController::toStartMenu() {
    // A search left running would pair later and take the bet in whatever scene is open then.
    cancelSearch();
    SceneManager::startMenu();
}

// Doesn't cancel here: a search started by the reloaded scene cancels the earlier one itself.
void OnlineLoadingSceneController::resetGame() { SceneManager::resetCurrentScene(); }

void OnlineLoadingSceneController::shareButton() { GlobalFunction::onePlayerShareScore(); }

// Ends the search and hides its view but stays in the scene. `leaved` is untouched, so the back
// button still works.
void OnlineLoadingSceneController::serverDisconnected() {
    cancelSearch();
    if (searchingView) searchingView->setActive(false);
}

// Fields and methods are registered under these strings, so a renamed member should keep its
// string for data that refers to it.
void OnlineLoadingSceneController::reflect(engine::TypeBuilder<OnlineLoadingSceneController>& t) {
    t.field("score", &OnlineLoadingSceneController::score);
    t.field("bestscore", &OnlineLoadingSceneController::bestscore);
    t.field("playerPrefab", &OnlineLoadingSceneController::playerPrefab);
    t.field("player", &OnlineLoadingSceneController::player);
    t.field("saveMeable", &OnlineLoadingSceneController::saveMeable);
    t.field("collectedCoin", &OnlineLoadingSceneController::collectedCoin);
    t.field("playingStickman", &OnlineLoadingSceneController::playingStickman);
    t.field("firstPlayer", &OnlineLoadingSceneController::firstPlayer);
    t.field("playerAlive", &OnlineLoadingSceneController::playerAlive);
    t.field("usedTwoStickman", &OnlineLoadingSceneController::usedTwoStickman);
    t.field("leaved", &OnlineLoadingSceneController::leaved);
    t.field("searchingView", &OnlineLoadingSceneController::searchingView);
    t.method("generatePlayer", &OnlineLoadingSceneController::generatePlayer);
    t.method("addScore", &OnlineLoadingSceneController::addScore);
    t.method("playerArrowHit", &OnlineLoadingSceneController::playerArrowHit);
    t.method("onPlayerDie", &OnlineLoadingSceneController::onPlayerDie);
    t.method("stickmanSuperHealth", &OnlineLoadingSceneController::stickmanSuperHealth);
    t.method("twoStickman", &OnlineLoadingSceneController::twoStickman);
    t.method("backButton", &OnlineLoadingSceneController::backButton);
    t.method("toStartMenu", &OnlineLoadingSceneController::toStartMenu);
    t.method("resetGame", &OnlineLoadingSceneController::resetGame);
    t.method("shareButton", &OnlineLoadingSceneController::shareButton);
    t.method("serverDisconnected", &OnlineLoadingSceneController::serverDisconnected);
}
