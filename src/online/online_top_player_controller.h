#pragma once
// The top-players board: shows the cached list at once and takes one newer list from the service
// per opening, which it caches, draws and animates the local player's row with (to its new
// rank, at 155 canvas units per second). The board stays hidden until it has a list.
#include "online/f_on_top_player.h"
#include "online/online_top_player_arranger.h"
#include "platform/anim/animator.h"
#include "platform/core/core.h"

#include <functional>

class OnlineTopPlayerController : public engine::Component {
public:
    engine::Ref<engine::Transform> panel;
    engine::Ref<OnlineTopPlayerArranger> arranger;
    engine::Ref<engine::Animator> anim;
    /// Preset to a shared action that does nothing; the service replaces it.
    std::function<void()> release = noRelease();

    /// Canvas units per second of the local player's row.
    static constexpr float kRowSpeed = 155.0f;

    engine::Routine InitInfo();
    engine::Routine updateContent(FOnTopPlayer::PlayerList info);
    engine::Routine CountTopPlayer();
    void RenameButton() {}
    /// The service's newer list.
    void onTopPlayers(FOnTopPlayer::PlayerList list);

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<OnlineTopPlayerController>& t);

private:
    static const std::function<void()>& noRelease();
    void show();
};
