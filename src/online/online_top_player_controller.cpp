/*
 * Takes the board from a cached list to a fresh one. start runs InitInfo, which asks for the list,
 * handing over a callback and `release`, and draws a cached list if there is one. The callback
 * ends in updateContent, which stores the new list, redraws the rows and starts the player's move
 * from the earlier place.
 */
#include "online/online_top_player_controller.h"

#include <algorithm>

const std::function<void()>& OnlineTopPlayerController::noRelease() {
    static const std::function<void()> none = [] {};
    return none;
}

void OnlineTopPlayerController::awake() { anim = engine::Ref<engine::Animator>(getComponent<engine::Animator>()); }

void OnlineTopPlayerController::start() {
    if (panel) panel->gameObject()->setActive(true);
    startRoutine(InitInfo());
}

void OnlineTopPlayerController::show() {
    if (anim) anim->setBool("show", true);
}

engine::Routine OnlineTopPlayerController::InitInfo() {
    co_await engine::wait::endOfFrame();
    engine::Ref<OnlineTopPlayerController> self(this);
    std::optional<FOnTopPlayer::PlayerList> cached = FOnTopPlayer::requestTopPlayerInformation(
        this, [self](FOnTopPlayer::PlayerList list) {
            // The answer may come after the board is gone, hence the check.
            if (self) self->onTopPlayers(std::move(list));
        },
        release);
    if (cached && !cached->playersInformation.empty() && arranger) {
        arranger->setView(*cached);
        show();
    }
}

void OnlineTopPlayerController::onTopPlayers(FOnTopPlayer::PlayerList list) {
    if (release) release();
    // Going back to the empty action keeps onDestroy from running the same release a second time.
    release = noRelease();
    // On an inactive board the list is neither drawn nor passed to setPlayerList, since
    // updateContent does both.
    if (gameObject()->activeInHierarchy()) startRoutine(updateContent(std::move(list)));
}

engine::Routine OnlineTopPlayerController::updateContent(FOnTopPlayer::PlayerList info) {
    co_await engine::wait::endOfFrame();
    if (info.playersInformation.empty() || !arranger) co_return;
    FOnTopPlayer::setPlayerList(info);
    int oldIndex = -1, oldRank = -1;
    // The old place must be read before setView, which overwrites the arranger's list. Without an
    // earlier list both values stay -1 and the new rows appear without a move.
    if (const auto& shown = arranger->playersInformation; shown && !shown->playersInformation.empty()) {
        oldIndex = shown->playerIndex;
        const int last = static_cast<int>(shown->playersInformation.size()) - 1;
        oldRank = shown->playersInformation[static_cast<size_t>(std::clamp(oldIndex, 0, last))].rank;
    }
    arranger->setView(info);
    show();
    const int n = static_cast<int>(info.playersInformation.size());
    if (n > 1 && oldIndex >= 0 && info.playerIndex >= 0) {
        // A negative old rank is replaced by the new one, so the number does not count up from a
        // meaningless value.
        if (oldRank < 0) oldRank = info.playersInformation[static_cast<size_t>(std::min(info.playerIndex, n - 1))].rank;
        arranger->AnimateArrange(info.playerIndex, oldRank, oldIndex, kRowSpeed, 0.0f);
    }
}

engine::Routine OnlineTopPlayerController::CountTopPlayer() {
    for (;;) co_await engine::wait::realtime(1.0f);
}

void OnlineTopPlayerController::onDestroy() {
    if (release) release();
}

void OnlineTopPlayerController::reflect(engine::TypeBuilder<OnlineTopPlayerController>& t) {
    t.field("panel", &OnlineTopPlayerController::panel);
    t.field("arranger", &OnlineTopPlayerController::arranger);
    t.method("RenameButton", &OnlineTopPlayerController::RenameButton);
}
