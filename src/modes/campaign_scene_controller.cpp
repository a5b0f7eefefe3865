/*
 * Plays numbered levels in one scene: start reads the level, then makes the player and the first
 * opponent at the end of the frame. An ordinary opponent's death goes through oldStickarcherDie,
 * which schedules the next opponent or, once exp reaches expEnough, the boss. Player deaths lead
 * through onPlayerDie to a revive offer or to gameOver, while bossDied takes the winning path;
 * both ends meet in showGameOverMenu. Delayed steps check levelEnded_ before acting, and
 * panelShown_ lets the end panel open once per level. OnContinueGame clears both and begins the
 * next level without reloading the scene.
 */
#include "modes/campaign_scene_controller.h"
#include "modes/player_spawn.h"

#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/control/movable_object.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "foundation/utilities/uni_go_func.h"
#include "modes/campain_over_controller.h"
#include "modes/save_me_menu_controller.h"
#include "modes/save_me_menu_controller2.h"
#include "modes/scene_manager.h"
#include "modes/ui_manager.h"
#include "platform/core/random.h"
#include "platform/physics/layer_mask.h"
#include "platform/services/analytics_service.h"
#include "platform/store/preference_store.h"
#include "platform/tween/tween_component.h"
#include "wallet/weapon_pref.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

/// Seconds between a kill and the next opponent (or the boss).
constexpr float kNextOpponentSeconds = 2.0f;
/// Seconds between the player's death and the offer or the end panel.
constexpr float kAfterDeathSeconds = 1.5f;

/// Nearest integer with halves to the even neighbour, kept inside the int range.
int nearestInt(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const float r = std::nearbyint(value);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends here
    // instead of reaching the cast.
    if (!(r > static_cast<float>(INT_MIN))) return INT_MIN;
    // INT_MAX becomes 2147483648 as a float, one more than an int can hold, so a value equal to it
    // must be caught as well.
    if (!(r < static_cast<float>(INT_MAX))) return INT_MAX;
    return static_cast<int>(r);
}

/// The weapon of the campaign's player, in the bare form of its fighter template. A stored weapon
/// that names no row gives the bow: the game needs a fighter either way.
std::string playerFighterName() {
    const WeaponPref::WeaponProperty* weapon = WeaponPref::getCurrentActiveWeapon();
    if (!weapon) {
        engine::Log::warning("The stored active weapon names no weapon; the player takes the bow");
        weapon = &WeaponPref::weapons().front();
    }
    return weapon->resourceName;
}

} // namespace

// --- Level rules --------------------------------------------------------------------------------

int CampaignSceneController::storedLevel() {
    // A stored value below 1 is replaced only in the result; the setting itself is left as it is
    // until a won level writes a new one.
    const int stored = engine::PreferenceStore::getInt(kLevelKey, 1);
    if (stored >= 1) return stored;
    engine::Log::warning("Stored campaign level " + std::to_string(stored) + " is not a level; level 1 is played");
    return 1;
}

int CampaignSceneController::opponentHealth(int level) {
    if (level <= 20) return 3;
    // Level 21 gives 1.03^20 + 3, about 4.8, so 5 health. Level 100 gives about 21.66, so 22.
    if (level <= 100) return nearestInt(std::pow(1.03f, static_cast<float>(level - 1)) + 3.0f);
    // The constant is the unrounded value of the curve at level 100, so the straight line starts
    // where the curve stops. Level 102 gives about 22.66, so 23; change the curve and this
    // constant together.
    return nearestInt(static_cast<float>(level - 100) * 0.5f + 21.658815f);
}

int CampaignSceneController::killsBeforeBoss(int level) {
    // Level 1 gives 1 + 7 = 8 kills, level 15 is the first to need 9 (about 8.51), and from level
    // 87 on the result stays at 20. For levels from 1 up the sum is at least 8, so only the upper
    // bound of the clamp takes effect.
    const float raw = std::pow(1.03f, static_cast<float>(level - 1)) + 7.0f;
    return nearestInt(std::clamp(raw, 7.0f, 20.0f));
}

// --- Set-up and start ---------------------------------------------------------------------------

void CampaignSceneController::awake() {
    instance = this;
    // The computer archers take the campaign's own pace, not whatever the last endless game
    // tightened them to.
    AutomaticStickmanController::resetStatics();
}

void CampaignSceneController::start() {
    playing = true;
    level = storedLevel();
    if (UIManager* display = UIManager::instance.get()) {
        display->SetLevelInGame();
        display->SetProgressBarLevel(expEnough);
    }
    // The reference is tested when the callback runs, because the controller may be destroyed
    // before the frame ends. The player is made before the opponent.
    startRoutine(UniGOFunc::endFrameCoroutine([self = engine::Ref<CampaignSceneController>(this)] {
        if (!self) return;
        self->generatePlayer();
        self->SpawnStickManEnemy();
    }));
}

void CampaignSceneController::onDestroy() {
    // Another controller may have taken over instance by now, for example when a scene is loaded
    // again; its instance and playing flag must then stay.
    if (instance.get() == this) {
        instance = nullptr;
        playing = false;
    }
}

// --- The player ---------------------------------------------------------------------------------

void CampaignSceneController::generatePlayer() {
    // Set before the early return as well, since playerAlive is what lets onPlayerDie accept the
    // next death. A fighter whose body is still alive is kept and no clone is made.
    playerAlive = true;
    playing = true;
    if (player && player->archer() && player->archer()->alive) return;
    // The callbacks tie the clone to this controller: the name choice, the death report and the
    // hand-over to fighterReady. If no clone comes back, playingStickman keeps its earlier value.
    if (engine::Transform* clone = player_spawn::clonePlayer(
            this, playerPrefab, [] { return playerFighterName(); }, [this] { onPlayerDie(); },
            [this](StickmanUpdater* u) { fighterReady(u); }, "The campaign",
            "The campaign's player template lacks its spawn point or its drag control"))
        playingStickman = clone;
}

void CampaignSceneController::fighterReady(StickmanUpdater* updater) {
    // The previous clone of the player template goes with its dead fighter's bodies.
    if (player || playingStickman) player_spawn::clearPreviousPlayer(playingStickman, *updater);
    // Replaced only after the clean-up above, whose condition still needs to see the previous
    // fighter.
    player = updater->stickman;
    // The scene's first fighter gets no shield burst; each later one, whether revived or made for
    // a new level, does.
    if (!firstPlayer && player) startRoutine(player_spawn::shieldBurst(player, true));
    firstPlayer = false;
}

void CampaignSceneController::onPlayerDie() {
    if (!playerAlive) return; // one death, however often it is reported
    playerAlive = false;
    // After the level's end a death opens nothing: a won level gives a new fighter on continuing.
    if (levelEnded_) return;
    // SaveMeCount is not reset by OnContinueGame, so the two offers are shared by all levels
    // played in this scene. A player who used both in level 3 loses on the next death in level 4.
    if (SaveMeCount == 0) {
        startRoutine(showSaveMeMenu(kAfterDeathSeconds));
        ++SaveMeCount;
    } else if (SaveMeCount == 1) {
        startRoutine(showSaveMeMenu2(kAfterDeathSeconds));
        ++SaveMeCount;
    } else {
        isWin = false;
        gameOver(kAfterDeathSeconds);
    }
}

template <class Offer>
engine::Routine CampaignSceneController::openOffer(engine::Ref<Offer> offer, float time) {
    co_await engine::wait::seconds(time);
    // The wait leaves time for an arrow in flight to kill the boss; opening the offer then would
    // put it over the won level's panel.
    if (levelEnded_) co_return; // the boss fell meanwhile
    if (!offer) {
        engine::Log::error("The campaign has no revive offer to open; the level is lost");
        isWin = false;
        gameOver(0.0f);
        co_return;
    }
    // Stays true while the offer is open and unpaid. onClose reads it to tell a refusal from a
    // closing that follows a purchase.
    startSaveMeMenu = true;
    offer->gameObject()->setActive(true);
    offer->startUI();
    // Clears listeners left from an earlier opening, so that one purchase makes one player and one
    // refusal ends the level once.
    offer->onBuyComplete.reset();
    offer->onClose.reset();
    offer->onBuyComplete.add(this, [this] {
        // Cleared before the player is made, so that an onClose arriving after the purchase
        // returns early and does not lose the level.
        startSaveMeMenu = false;
        generatePlayer();
    });
    offer->onClose.add(this, [this] {
        if (!startSaveMeMenu) return;
        startSaveMeMenu = false;
        isWin = false;
        gameOver(0.0f);
    });
}

engine::Routine CampaignSceneController::showSaveMeMenu(float time) { return openOffer(saveMeMenu, time); }
engine::Routine CampaignSceneController::showSaveMeMenu2(float time) { return openOffer(saveMeMenu2, time); }

void CampaignSceneController::dropOpenOffers() {
    if (!startSaveMeMenu) return;
    startSaveMeMenu = false;
    auto drop = [](auto& offer) {
        if (!offer || !offer->gameObject()->activeSelf()) return;
        // The listeners go before closeMenu, because a close event reaching them would otherwise
        // be able to end a won level as lost.
        offer->onBuyComplete.reset();
        offer->onClose.reset();
        offer->closeMenu();
    };
    drop(saveMeMenu);
    drop(saveMeMenu2);
}

// --- Opponents ----------------------------------------------------------------------------------

engine::Vec2 CampaignSceneController::getRandomPosition(engine::RectTransform* area, engine::RectTransform* archer) {
    const engine::Rect r = area->rect();
    // Half of the archer's size, in world units, is taken off each side so that the whole archer
    // fits inside the area. With an area from x = 0 to 10 and an archer 2 wide, x is drawn between
    // 1 and 9.
    const engine::Vec2 h(area->transformVector({archer->rect().size() * 0.5f, 0}));
    const engine::Vec2 lo = engine::Vec2(area->transformPoint({r.min(), 0})) + h;
    const engine::Vec2 hi = engine::Vec2(area->transformPoint({r.max(), 0})) - h;
    return {engine::Random::range(lo.x, hi.x), engine::Random::range(lo.y, hi.y)};
}

engine::GameObject* CampaignSceneController::spawnOpponent() {
    engine::RectTransform* area = enemyTransParent ? enemyTransParent->gameObject()->rectTransform() : nullptr;
    engine::RectTransform* templ = automaticStickarcher ? automaticStickarcher->gameObject()->rectTransform() : nullptr;
    if (!area || !templ) {
        engine::Log::error("The campaign lacks its opponent template or its spawn area; no opponent comes");
        return nullptr;
    }
    const engine::Vec2 p = getRandomPosition(area, templ);
    engine::GameObject* clone = engine::instantiate(templ->gameObject(), area->gameObject(), false);
    StickmanUpdater* updater = clone->getComponentInChildren<StickmanUpdater>(true);
    if (!updater) {
        engine::Log::error("The campaign's opponent template has no spawn point; no opponent comes");
        engine::destroy(clone);
        return nullptr;
    }
    const auto& weapons = WeaponPref::weapons();
    // The weapon is chosen before setActive, so code that runs on activation already finds the
    // name. The index relies on the integer range leaving out its upper end.
    updater->stickmanName =
        weapons[static_cast<size_t>(engine::Random::range(0, static_cast<int>(weapons.size())))].resourceName;
    clone->setActive(true);
    // Shifts the clone so that the middle of its rectangle, not its pivot, lands on the chosen
    // point. For a centre 1 right of and 2 above the pivot at unit scale, the clone is placed at p
    // - (1, 2).
    const engine::Vec3 centre = transform()->transformVector({templ->rect().center(), 0});
    clone->transform()->setPosition(engine::Vec3(p, 0) - centre);
    return clone;
}

void CampaignSceneController::SpawnStickManEnemy() {
    if (levelEnded_) return; // a kill's delayed opponent after the level's end
    engine::GameObject* made = spawnOpponent();
    if (!made) return;
    StickmanUpdater* updater = made->getComponentInChildren<StickmanUpdater>(true);
    engine::Ref<engine::Transform> clone = made->transform();
    // One kill however often the death is reported (an event may call a copy of its listener).
    updater->onDie.add(this, [this, clone, done = std::make_shared<bool>(false)] {
        if (*done) return;
        *done = true;
        isWin = false;
        oldStickarcherDie(clone.get());
    });
    if (updater->stickman && updater->stickman->health)
        updater->stickman->health->setMaximumHealth(static_cast<float>(opponentHealth(level)));
}

void CampaignSceneController::SpawnStickManBoss() {
    if (levelEnded_) return;
    engine::GameObject* made = spawnOpponent();
    if (!made) return;
    // Needs no null test: spawnOpponent destroys a clone without an updater and returns null.
    StickmanUpdater* updater = made->getComponentInChildren<StickmanUpdater>(true);
    updater->UpdateBossArmor();
    updater->onDie.add(this, [this] { bossDied(); });
    updater->onHealthChange.add(this, [this](float current, float maximum, StickmanArcherCharacter::HealthChangeType) {
        onBossHit(current, maximum);
    });
}

void CampaignSceneController::bossDied() {
    if (levelEnded_) {
        engine::Log::info("The boss fell after the level had ended; the level stays as it ended");
        return;
    }
    // Set before the offers are dropped and the panel opens, so that an offer still waiting in
    // openOffer gives up when its delay ends. isWin must be true before showGameOverMenu, which
    // reads it to raise the level.
    levelEnded_ = true;
    dropOpenOffers();
    isWin = true;
    showGameOverMenu();
}

void CampaignSceneController::oldStickarcherDie(engine::Transform* archer) {
    if (archer) {
        engine::GameObject* go = archer->gameObject();
        // A dead archer that was being moved loses its mover and its tweens, so they no longer
        // drive it. The kill below counts even when the clone is already gone.
        if (MovableObject* mover = go->getComponentInChildren<MovableObject>(true)) {
            engine::destroy(mover);
            for (engine::TweenComponent* tween : go->getComponentsInChildren<engine::TweenComponent>(true))
                engine::destroy(tween);
        }
    }
    kills += 1;
    engine::PreferenceStore::setInt(kKillEnemyKey, engine::PreferenceStore::getInt(kKillEnemyKey, 0) + 1);
    exp += 1.0f;
    UIManager* display = UIManager::instance.get();
    // The kill that makes exp equal to expEnough brings the boss: with 8 needed, the first seven
    // kills call another opponent and the eighth calls the boss.
    if (exp < expEnough) {
        if (display) display->SetProgressBarLevel(expEnough);
        invoke("SpawnStickManEnemy", kNextOpponentSeconds);
    } else {
        if (display) display->OnBossStartAppear();
        invoke("SpawnStickManBoss", kNextOpponentSeconds);
    }
}

void CampaignSceneController::onBossHit(float currentHealth, float maximumHealth) {
    // The bar takes a fraction, so 6 of 24 health gives 0.25; a maximum of zero gives an empty bar
    // instead of a division by zero.
    if (UIManager* display = UIManager::instance.get())
        display->SetBossHealthBar(maximumHealth > 0.0f ? currentHealth / maximumHealth : 0.0f);
}

// --- End and continue ---------------------------------------------------------------------------

void CampaignSceneController::gameOver(float delay) {
    playing = false;
    // The level counts as ended from here, not from when the panel opens, so a boss that dies
    // during the delay cannot turn the loss into a win.
    levelEnded_ = true;
    if (delay != 0.0f) startRoutine(showGameOverMenu(delay));
    else showGameOverMenu();
}

void CampaignSceneController::showGameOverMenu() {
    if (panelShown_) return;
    panelShown_ = true;
    levelEnded_ = true;
    // The new level is stored before the panel is looked up, so a win is kept even if the panel is
    // missing. Winning level 7 stores 8; the INT_MAX test keeps the addition from overflowing.
    if (isWin && level < INT_MAX) {
        level += 1;
        engine::PreferenceStore::setInt(kLevelKey, level);
        engine::services::analytics().logEvent(engine::services::AnalyticsService::EventLevelUp, "level",
                                               static_cast<long long>(level));
    }
    if (!gameOverMenu) {
        engine::Log::error("The campaign has no end panel");
        return;
    }
    gameOverMenu->setValue(kills, 0, collectedCoin, isWin);
    gameOverMenu->gameObject()->setActive(true);
}

engine::Routine CampaignSceneController::showGameOverMenu(float delay) {
    co_await engine::wait::seconds(delay);
    showGameOverMenu();
}

void CampaignSceneController::OnContinueGame() {
    if (!levelEnded_ || !isWin) {
        engine::Log::warning("The campaign continues only after a won level");
        return;
    }
    // Both flags must be cleared before the delayed start below: levelEnded_ would stop
    // SpawnStickManEnemy, and panelShown_ would keep the next end panel shut.
    levelEnded_ = false;
    panelShown_ = false;
    isWin = false;
    playing = true;
    // Reads back the level that showGameOverMenu stored on winning, and expEnough is worked out
    // from it. Kills and coins are not reset and go on adding up over the scene.
    level = storedLevel();
    exp = 0.0f;
    expEnough = static_cast<float>(killsBeforeBoss(level));
    if (UIManager* display = UIManager::instance.get()) display->SetProgressBarLevel(expEnough);
    startRoutine(UniGOFunc::endFrameCoroutine([self = engine::Ref<CampaignSceneController>(this)] {
        if (!self) return;
        // A player killed after the boss fell gets a new fighter for the next level.
        if (self->player && self->player->archer() && self->player->archer()->alive && self->playerAlive) {
            const HealthController* health = self->player->health.get();
            self->player->addHealth(health ? health->maximumHealth : 0.0f);
        } else {
            self->generatePlayer();
        }
        self->SpawnStickManEnemy();
    }));
}

void CampaignSceneController::toStartMenu() {
    if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0) GlobalFunction::showInterstitialAds();
    SceneManager::startMenu();
}

void CampaignSceneController::resetGame() {
    if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0) GlobalFunction::showInterstitialAds();
    SceneManager::resetCurrentScene();
}

// oldStickarcherDie hands two of the method names below to invoke as text, so a renamed entry must
// be changed in both places.
void CampaignSceneController::reflect(engine::TypeBuilder<CampaignSceneController>& t) {
    t.field("playerPrefab", &CampaignSceneController::playerPrefab);
    t.field("playerAlive", &CampaignSceneController::playerAlive);
    t.field("player", &CampaignSceneController::player);
    t.field("playingStickman", &CampaignSceneController::playingStickman);
    t.field("automaticStickarcher", &CampaignSceneController::automaticStickarcher);
    t.field("enemyTransParent", &CampaignSceneController::enemyTransParent);
    t.field("saveMeMenu", &CampaignSceneController::saveMeMenu);
    t.field("saveMeMenu2", &CampaignSceneController::saveMeMenu2);
    t.field("gameOverMenu", &CampaignSceneController::gameOverMenu);
    t.field("collectedCoin", &CampaignSceneController::collectedCoin);
    t.field("level", &CampaignSceneController::level);
    t.field("firstPlayer", &CampaignSceneController::firstPlayer);
    t.field("SaveMeCount", &CampaignSceneController::SaveMeCount);
    t.field("startSaveMeMenu", &CampaignSceneController::startSaveMeMenu);
    t.field("isWin", &CampaignSceneController::isWin);
    t.field("isBossAppear", &CampaignSceneController::isBossAppear);
    t.field("kills", &CampaignSceneController::kills);
    t.field("exp", &CampaignSceneController::exp);
    t.field("expEnough", &CampaignSceneController::expEnough);
    t.method("generatePlayer", &CampaignSceneController::generatePlayer);
    t.method("onPlayerDie", &CampaignSceneController::onPlayerDie);
    t.method("SpawnStickManEnemy", &CampaignSceneController::SpawnStickManEnemy);
    t.method("SpawnStickManBoss", &CampaignSceneController::SpawnStickManBoss);
    t.method("gameOver", &CampaignSceneController::gameOver);
    // showGameOverMenu has two overloads; the cast picks the one without a delay.
    t.method("showGameOverMenu",
             static_cast<void (CampaignSceneController::*)()>(&CampaignSceneController::showGameOverMenu));
    t.method("OnContinueGame", &CampaignSceneController::OnContinueGame);
    t.method("toStartMenu", &CampaignSceneController::toStartMenu);
    t.method("resetGame", &CampaignSceneController::resetGame);
}
