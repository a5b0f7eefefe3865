/*
 * Runs one endless game from set-up to its end panel. The first fighter is made at the end of the
 * starting frame; each addScore call counts a kill and drives the score, the kill steps and the
 * reward item; a death leads to a tutorial respawn, a revive offer or the end. `playing` gates
 * this flow: addScore and onPlayerDie do nothing while it is false, and generatePlayer sets it
 * again after a revive. atomscore counts kills and score counts points, so headshots make them
 * drift apart.
 */
#include "modes/playing_scene_controller.h"
#include "modes/player_spawn.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/control/movable_object.h"
#include "combat/items/item_spawn_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "foundation/sound/background_audio_controller.h"
#include "foundation/utilities/uni_go_func.h"
#include "modes/game_over_menu_controller.h"
#include "modes/game_play_guide_controller.h"
#include "modes/kill_steps.h"
#include "modes/save_me_menu_controller.h"
#include "modes/save_me_menu_controller2.h"
#include "modes/scene_manager.h"
#include "modes/score_bar_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/physics/layer_mask.h"
#include "platform/services/analytics_service.h"
#include "platform/ui/canvas.h"
#include "shop/archievement_list.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"
#include "wallet/shop_armor_list.h"
#include "wallet/weapon_pref.h"

#include <algorithm>

namespace {

/// The fighter template of the stored active weapon, in the player's form. A stored weapon that
/// names no row gives the bow: the game needs a fighter either way.
std::string playerFighterName() {
    const WeaponPref::WeaponProperty* weapon = WeaponPref::getCurrentActiveWeapon();
    if (!weapon) {
        engine::Log::warning("The stored active weapon names no weapon; the player takes the bow");
        // Relies on the weapon table having at least one row and on the bow being the first.
        weapon = &WeaponPref::weapons().front();
    }
    return weapon->resourceName + "_M";
}

} // namespace

// --- Set-up and start ---------------------------------------------------------------------------

void PlayingSceneController::awake() {
    instance = this;
    // Read once and kept for the whole game, so later comparisons and the end panel use the best
    // score from before this game, even after gameOver has stored a new one.
    bestscore = GamePref::getScore();
    // These values are static and still hold what the last game's kill steps wrote, so every game
    // starts by setting them. The first steps then tighten them: 3..6 becomes 2..4 at 4 kills, and
    // 4.5 s becomes 3.5 s at 10.
    AutomaticStickmanController::perfectShotCountMin = 3;
    AutomaticStickmanController::perfectShotCountMax = 6;
    AutomaticStickmanController::shootDelay = 4.5f;
    if (BackgroundAudioController* music = BackgroundAudioController::i()) music->EnableSound(false);
    ShopArmorList::UpdateWeaponTrial();
}

void PlayingSceneController::start() {
    scoreBar = engine::Scenes::findObjectOfType<ScoreBarController>();
    if (scoreBar) scoreBar->initValue(score);
    else engine::Log::error("The endless game has no score display");
    playing = true;
    // The two timers alternate: the barrier turns at 60 s, stops at 120 s, turns again at 180 s
    // and stops at 240 s. The strings must match the method names registered in reflect.
    invokeRepeating("rotateBarrier", 60.0f, 120.0f);
    invokeRepeating("unRotateBarrier", 120.0f, 120.0f);
    // The controller may be gone by the end of the frame, so the callback holds a reference it can
    // test instead of a bare `this`.
    startRoutine(UniGOFunc::endFrameCoroutine([self = engine::Ref<PlayingSceneController>(this)] {
        if (self) self->generatePlayer();
    }));
    engine::services::analytics().logEvent("playoneplayer");
}

void PlayingSceneController::onDestroy() {
    // Leaving the game mid-way (the pause panel's way back to the menu) ends it for the rest of
    // the run too: coins must not drop in the next mode.
    if (instance.get() == this) {
        // Skipped when another controller has already made itself the instance in its awake; that
        // game's state must stay as it is.
        playing = false;
        instance = nullptr;
    }
}

// --- Players ------------------------------------------------------------------------------------

void PlayingSceneController::generatePlayer() {
    // Both flags are set before the check below, so play resumes even when the current fighter is
    // still alive and no clone is made.
    playerAlive = true;
    playing = true;
    if (player && player->archer() && player->archer()->alive) return;
    // playingStickman changes only after clonePlayer has returned a clone. A readiness call raised
    // during activation therefore still finds the previous clone there, the one fighterReady has
    // to clear.
    if (engine::Transform* clone = player_spawn::clonePlayer(
            this, playerPrefab, [] { return playerFighterName(); }, [this] { onPlayerDie(); },
            [this](StickmanUpdater* u) { fighterReady(u); }, "The endless game",
            "The player template lacks its spawn point or its drag control"))
        playingStickman = clone;
}

void PlayingSceneController::fighterReady(StickmanUpdater* updater) {
    // The previous clone of the player template goes with its dead fighter's bodies. It is held
    // directly: the dead fighter's root may already be gone by the time a revive is paid.
    if (player || playingStickman) player_spawn::clearPreviousPlayer(playingStickman, *updater);
    player = updater->stickman;
    // No shield while firstPlayer is still set; it is cleared below, so every later fighter gets
    // the burst. `player` must be assigned first, because the routine takes its own copy of the
    // reference.
    if (!firstPlayer && player) startRoutine(player_spawn::shieldBurst(player, true));
    firstPlayer = false;
}

void PlayingSceneController::onPlayerDie() {
    playerAlive = false;
    // A death reported after the game has ended, or while an offer is pending, must not open
    // another offer.
    if (!playing) return;
    // A tutorial death uses up no revive offer and leaves `playing` set, so kills still count
    // during the 2.5 s before the new fighter.
    if (GamePlayGuideController::inGuide) {
        startRoutine(delayCoroutine([this] { generatePlayer(); }, 2.5f));
        return;
    }
    if (score > bestscore) ArchievementList::instance().addHighScoreArchievement(1);
    // SaveMeCount picks the outcome: at 0 the first offer opens, at 1 the second, and from 2 on
    // the game ends. It goes up when the offer is scheduled, whether or not the player accepts it.
    if (SaveMeCount == 0) {
        startRoutine(showSaveMeMenu(1.5f));
        ++SaveMeCount;
    } else if (SaveMeCount == 1) {
        startRoutine(showSaveMeMenu2(1.5f));
        ++SaveMeCount;
    } else {
        gameOver(1.5f);
    }
    // Kills made while the offer waits or is open do not score; generatePlayer sets the flag again
    // if the player buys.
    playing = false;
}

// One body serves both offer panels, which only need to share startUI, onBuyComplete and onClose.
template <class Offer>
engine::Routine PlayingSceneController::openOffer(engine::Ref<Offer> offer, float time) {
    co_await engine::wait::seconds(time);
    if (!offer) {
        engine::Log::error("The endless game has no revive offer to open; the game ends");
        gameOver(0.0f);
        co_return;
    }
    // Marks the offer as undecided. A purchase clears the flag, so the panel closing afterwards
    // does nothing; a close with the flag still set means the player declined, and the game ends.
    // This needs onBuyComplete to be raised before onClose.
    startSaveMeMenu = true;
    offer->gameObject()->setActive(true);
    offer->startUI();
    // Handlers from an earlier opening are dropped, or one purchase could call generatePlayer
    // twice.
    offer->onBuyComplete.reset();
    offer->onClose.reset();
    offer->onBuyComplete.add(this, [this] {
        startSaveMeMenu = false;
        generatePlayer();
    });
    offer->onClose.add(this, [this] {
        if (startSaveMeMenu) gameOver(0.0f);
    });
}

engine::Routine PlayingSceneController::showSaveMeMenu(float time) { return openOffer(saveMeMenu, time); }
engine::Routine PlayingSceneController::showSaveMeMenu2(float time) { return openOffer(saveMeMenu2, time); }

// --- End ----------------------------------------------------------------------------------------

void PlayingSceneController::gameOver(float delay) {
    // The score is stored at once, before any delay, so leaving during the wait does not lose it.
    // A delay of 0 shows the panel within this call.
    playing = false;
    GamePref::updateScore(score);
    if (delay != 0.0f) startRoutine(showGameOverMenu(delay));
    else showGameOverMenu();
}

void PlayingSceneController::showGameOverMenu() {
    if (!gameOverMenu) {
        engine::Log::error("The endless game has no end panel");
        return;
    }
    // The values go in before activation, so code that runs when the panel is enabled already
    // finds them.
    gameOverMenu->setValue(score, bestscore, collectedCoin);
    gameOverMenu->gameObject()->setActive(true);
}

engine::Routine PlayingSceneController::showGameOverMenu(float delay) {
    co_await engine::wait::seconds(delay);
    showGameOverMenu();
}

// The action is taken by value so that the coroutine owns it during the wait; a reference to the
// caller's temporary would dangle by then.
engine::Routine PlayingSceneController::delayCoroutine(std::function<void()> action, float delay) {
    co_await engine::wait::seconds(delay);
    if (action) action();
}

void PlayingSceneController::setBarrierRotation(bool rotate) {
    // Without a panel or an animator on it the timers simply have no effect.
    engine::Animator* animator = barrierPanel ? barrierPanel->gameObject()->getComponent<engine::Animator>() : nullptr;
    if (animator) animator->setBool("Rotate", rotate);
}

void PlayingSceneController::rotateBarrier() { setBarrierRotation(true); }
void PlayingSceneController::unRotateBarrier() { setBarrierRotation(false); }

void PlayingSceneController::toStartMenu() {
    if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0) GlobalFunction::showInterstitialAds();
    SceneManager::startMenu();
}

void PlayingSceneController::resetGame() {
    // Counts every restart, also when no ad can show. With timeshowads at 3, the ad comes on
    // restarts 3, 6 and 9. The test for more than 0 has to stand before the remainder, which would
    // otherwise divide by zero.
    GlobalVariable::timereset += 1;
    if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0 &&
        GlobalVariable::timereset % GlobalVariable::timeshowads == 0)
        GlobalFunction::showInterstitialAds();
    SceneManager::resetCurrentScene();
}

void PlayingSceneController::shareButton() { GlobalFunction::onePlayerShareScore(); }

engine::GameObject* PlayingSceneController::find(const std::string& name) const {
    // Only objects below a canvas are searched, and the first match wins; the result is null when
    // no canvas has the name.
    for (engine::Canvas* canvas : engine::Scenes::findObjectsOfType<engine::Canvas>())
        if (engine::GameObject* go = canvas->gameObject()->findChild(name)) return go;
    return nullptr;
}

// --- Kill steps ---------------------------------------------------------------------------------

const std::vector<int>& PlayingSceneController::rewardScorePoints() {
    // Built on first use and then kept, so that every kill is checked against the same draw.
    if (!_rewardScorePoints) {
        std::vector<int> points(51);
        // No kill count is ever -1, so this entry never gives a reward.
        points[0] = -1;
        points[1] = engine::Random::range(11, 30);
        for (int k = 2; k <= 50; ++k) {
            // The +15 matters only for the second point: with a first point of 20 it is drawn from
            // 35 up to 60. From k = 3 on, 30 * (k - 1) is the larger bound, giving 60 to 90 and so
            // on up to 1470 to 1500, after which no reward comes.
            const int low = std::max(points[1] + 15, 30 * (k - 1));
            points[static_cast<size_t>(k)] = engine::Random::range(low, 30 * k);
        }
        _rewardScorePoints = std::move(points);
    }
    return *_rewardScorePoints;
}

// Takes a kill count and not the score, despite the name of the list, and needs an exact match.
bool PlayingSceneController::hasReward(int kills) {
    const std::vector<int>& points = rewardScorePoints();
    return std::find(points.begin(), points.end(), kills) != points.end();
}

namespace {

// The kill steps that act on the endless game's scene, one function each.

void opponentsWalk() {
    for (AutomaticSpawnController* spawner : engine::Scenes::findObjectsOfType<AutomaticSpawnController>())
        spawner->isStickmanMove = true;
}

void raiseBarrier(PlayingSceneController& game) {
    if (game.barrierPanel) game.barrierPanel->gameObject()->setActive(true);
}

void playerWalks(PlayingSceneController& game) {
    // The living fighter's spawn point is handled here and the template's below, so that fighters
    // cloned later walk too. The template is inactive, hence the search that includes inactive
    // objects.
    if (game.player && game.player->gameObject()->parent())
        if (auto* spawn = game.player->gameObject()->parent()->getComponent<StickmanUpdater>())
            game.moveStickarcher(spawn);
    if (game.playerPrefab)
        if (auto* spawn = game.playerPrefab->gameObject()->getComponentInChildren<StickmanUpdater>(true))
            game.moveStickarcher(spawn);
}

} // namespace

void PlayingSceneController::addScore(StickmanArcherCharacter* archer) {
    if (!playing) return;
    atomscore += 1;
    // A headshot gives two points but is still one kill: three kills with one headshot make
    // atomscore 3 and score 4. A null archer counts as a plain hit.
    const int points = archer && archer->lastHitHeadshot ? 2 : 1;
    score += points;
    if (scoreBar) scoreBar->addScore(points, {0, 0});

    // Steps go by atomscore, which rises by exactly one per call, so no row of the table is
    // jumped; score can rise by two and would miss some.
    KillSteps::reach(atomscore, {.opponentsWalk = opponentsWalk,
                                 .raiseBarrier = [this] { raiseBarrier(*this); },
                                 .playerWalks = [this] { playerWalks(*this); },
                                 .secondOpponent = [this] { twoStickman(); },
                                 .superHealth = [this] { stickmanSuperHealth(); }});

    if (hasReward(atomscore)) {
        // Counts the item kinds with fewer than 5 in stock, each comparison adding 0 or 1. Stocks
        // of 3, 5, 0 and 9 give 2, just enough for a reward item.
        const int low = (ItemPref::getHealthItem() < 5) + (ItemPref::getShieldItem() < 5) +
                        (ItemPref::getSuperDamageItem() < 5) + (ItemPref::getFreezeItem() < 5);
        if (low >= 2 && videoRewardSpawner) videoRewardSpawner->genNewItem();
    }
}

void PlayingSceneController::moveStickarcher(StickmanUpdater* spawn) {
    if (!spawn) return;
    auto* mover = spawn->gameObject()->addComponent<MovableObject>();
    mover->speed = 120.0f;
    mover->loopType = engine::LoopType::Yoyo;
    engine::GameObject* parent = spawn->gameObject()->parent();
    engine::GameObject* path = parent ? parent->findChild("StickmanMovePoint") : nullptr;
    if (!path) {
        engine::Log::warning("Spawn point \"" + spawn->gameObject()->name() +
                             "\" has no \"StickmanMovePoint\" beside it");
        return;
    }
    // The path takes the spawn point's x in the world and keeps its own y and z, so a path at (2,
    // 1, 0) beside a spawn point at x = -6 moves to (-6, 1, 0).
    engine::Vec3 at = path->transform()->position();
    at.x = spawn->transform()->position().x;
    path->transform()->setPosition(at);
    mover->points = path->transform();
}

void PlayingSceneController::giveSuperHealth() {
    // Stops at the first spawner that reports success, so one call strengthens at most one; a
    // spawner that returns false passes the turn to the next.
    for (AutomaticSpawnController* spawner : engine::Scenes::findObjectsOfType<AutomaticSpawnController>())
        if (spawner->superHealth()) return;
}

void PlayingSceneController::twoStickman() {
    // The flag is set before the split, so it is tried only once per controller, even when the
    // scene has nothing to split.
    if (usedTwoStickman) return;
    usedTwoStickman = true;
    splitSpawner();
}

void PlayingSceneController::splitSpawner() { player_spawn::splitSpawner(); }

AutomaticSpawnController* PlayingSceneController::cloneSpawner(AutomaticSpawnController* spawner) {
    return player_spawn::cloneSpawner(spawner);
}

void PlayingSceneController::updateSameSize(engine::Transform* source, engine::Transform* newTransform) {
    player_spawn::updateSameSize(source, newTransform);
}

void PlayingSceneController::reflect(engine::TypeBuilder<PlayingSceneController>& t) {
    t.field("score", &PlayingSceneController::score);
    t.field("atomscore", &PlayingSceneController::atomscore);
    t.field("bestscore", &PlayingSceneController::bestscore);
    t.field("scoreBar", &PlayingSceneController::scoreBar);
    t.field("barrierPanel", &PlayingSceneController::barrierPanel);
    t.field("playerPrefab", &PlayingSceneController::playerPrefab);
    t.field("saveMeMenu", &PlayingSceneController::saveMeMenu);
    t.field("saveMeMenu2", &PlayingSceneController::saveMeMenu2);
    t.field("player", &PlayingSceneController::player);
    t.field("SaveMeCount", &PlayingSceneController::SaveMeCount);
    t.field("collectedCoin", &PlayingSceneController::collectedCoin);
    t.field("playingStickman", &PlayingSceneController::playingStickman);
    t.field("videoRewardSpawner", &PlayingSceneController::videoRewardSpawner);
    t.field("firstPlayer", &PlayingSceneController::firstPlayer);
    t.field("playerAlive", &PlayingSceneController::playerAlive);
    t.field("startSaveMeMenu", &PlayingSceneController::startSaveMeMenu);
    t.field("gameOverMenu", &PlayingSceneController::gameOverMenu);
    t.field("usedTwoStickman", &PlayingSceneController::usedTwoStickman);
    t.method("generatePlayer", &PlayingSceneController::generatePlayer);
    t.method("addScore", &PlayingSceneController::addScore);
    t.method("onPlayerDie", &PlayingSceneController::onPlayerDie);
    t.method("gameOver", &PlayingSceneController::gameOver);
    // The cast picks the overload without arguments; the bare name would be ambiguous, since
    // another one takes a delay.
    t.method("showGameOverMenu",
             static_cast<void (PlayingSceneController::*)()>(&PlayingSceneController::showGameOverMenu));
    t.method("rotateBarrier", &PlayingSceneController::rotateBarrier);
    t.method("unRotateBarrier", &PlayingSceneController::unRotateBarrier);
    t.method("toStartMenu", &PlayingSceneController::toStartMenu);
    t.method("resetGame", &PlayingSceneController::resetGame);
    t.method("shareButton", &PlayingSceneController::shareButton);
    t.method("stickmanSuperHealth", &PlayingSceneController::stickmanSuperHealth);
    t.method("twoStickman", &PlayingSceneController::twoStickman);
}
