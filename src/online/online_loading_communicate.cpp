/*
 * Searches for an opponent and carries the bet through the match. `start` sends the request, and
 * the answer leads to `onPaired`, which takes the bet and loads the match, or to `onNotFound`,
 * which returns to the mode selection. The bet and its flags are static, so the settlement still
 * works after this object is destroyed.
 */
#include "online/online_loading_communicate.h"

#include "foundation/utilities/universal_func.h"
#include "online/f_on_user_pref.h"
#include "online/online_percent.h"
#include "online/online_scene_manager.h"
#include "platform/core/log.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/shop_armor_list.h"
#include "wallet/weapon_pref.h"

#include <algorithm>

// Default for the two callbacks. It is not empty, because an empty `_cancelFind` means the search
// was cancelled and its answers are ignored.
const std::function<void()>& OnlineLoadingCommunicate::doNothing() {
    static const std::function<void()> nothing = [] {};
    return nothing;
}

void OnlineLoadingCommunicate::resetStatics() {
    mode = 0;
    betCoin = 0;
    pairedInformation.reset();
    playerInfo.reset();
    i = nullptr;
    rewarded = false;
    betTaken = false;
}

// Percent over both modes: 3 won and 1 lost gives 75; 1 won and 7 lost is 12.5, a half that goes
// to the even 12. No matches gives 0, which also avoids dividing by zero.
int OnlineLoadingCommunicate::requestWinRate() {
    const int won = FOnUserPref::CountdownScore::getWin() + FOnUserPref::SurvivalScore::getWin();
    const int lost = FOnUserPref::CountdownScore::getLose() + FOnUserPref::SurvivalScore::getLose();
    if (won + lost <= 0) return 0;
    return online::roundHalfToEven(static_cast<float>(100 * won) / static_cast<float>(won + lost));
}

void OnlineLoadingCommunicate::start() {
    // Only one search may live: the earlier one is cancelled before its object goes.
    if (i && i.get() != this) {
        i->cancelFind();
        engine::destroy(i->gameObject());
    }
    i = this;
    engine::keepAcrossScenes(gameObject());
    rewarded = false;
    betTaken = false;

    FOnFindCompetitor::FindCompetitorInformation request;
    request.matchType = mode;
    request.coins = betCoin;
    request.winrate = requestWinRate();
    request.winstreak = FOnUserPref::getMultiWin();
    request.weaponid = WeaponPref::GetNextUseWeapon();
    request.hatid = ShopArmorList::GetNextUseArmor();
    playerInfo = request;

    // The service may answer after this object is gone, so the callbacks check the reference.
    engine::Ref<OnlineLoadingCommunicate> self(this);
    FOnFindCompetitor::findCompetitor(
        request,
        [self](FOnFindCompetitor::PairedInformation paired) {
            if (self) self->onPaired(std::move(paired));
        },
        [self] {
            if (self) self->onNotFound();
        },
        _cancelFind, release_);
    // Cancelling runs the service's cancel, then its release, as they stand after the call.
    _cancelFind = [cancel = _cancelFind, release = release_] {
        if (cancel) cancel();
        if (release) release();
    };
}

void OnlineLoadingCommunicate::onPaired(FOnFindCompetitor::PairedInformation paired) {
    // A service that answers twice (or after a cancel) must not take the bet again.
    if (answered_ || !_cancelFind) return;
    answered_ = true;
    if (release_) release_();
    pairedInformation = std::move(paired);
    // `betCoin` keeps the cut amount, so the settlement is worked out from what was really taken:
    // a bet of 500 with a balance of 300 becomes 300.
    betCoin = std::clamp<std::int64_t>(betCoin, 0, GamePref::getCoin());
    GamePref::addCoin(-betCoin);
    betTaken = true;
    if (mode == 1) OnlineSceneManager::loadCountdown();
    else OnlineSceneManager::loadSurvival();
    CoinController::UpdateUIAll(0.0f, 0.6f);
    engine::destroy(gameObject());
}

void OnlineLoadingCommunicate::onNotFound() {
    if (answered_ || !_cancelFind) return;
    answered_ = true;
    if (release_) release_();
    OnlineSceneManager::loadSelectMode();
}

void OnlineLoadingCommunicate::cancelFind() {
    if (!_cancelFind) return;
    // Moved out and cleared before the call, so an answer or second cancel arriving during it is
    // ignored.
    auto cancel = std::move(_cancelFind);
    _cancelFind = nullptr;
    cancel();
    engine::destroy(gameObject(), kCancelledLifetime);
}

// A bet of 100 comes back as 95; fractions are rounded down.
std::int64_t OnlineLoadingCommunicate::taxedCoin(std::int64_t bet) {
    return UniversalFunc::FloorToLong(static_cast<float>(bet) * kFee);
}

void OnlineLoadingCommunicate::settle(std::int64_t coins) {
    if (rewarded) return;
    // Set before the bet check, so even a refused settlement closes the match.
    rewarded = true;
    if (!betTaken) {
        engine::Log::warning("A settlement came without a bet taken in this match; nothing paid");
        return;
    }
    GamePref::addCoin(std::max<std::int64_t>(coins, 0));
    CoinController::UpdateUIAll(0.0f, 0.6f);
}

void OnlineLoadingCommunicate::rewardCoin() {
    // The fee is taken from the doubled bet: 100 pays 190.
    settle(UniversalFunc::FloorToLong(static_cast<float>(2 * betCoin) * kFee));
}

void OnlineLoadingCommunicate::refundCoin() { settle(taxedCoin(betCoin)); }

void OnlineLoadingCommunicate::loseCoin() { rewarded = true; }

void OnlineLoadingCommunicate::reflect(engine::TypeBuilder<OnlineLoadingCommunicate>& t) {
    t.method("cancelFind", &OnlineLoadingCommunicate::cancelFind);
}
