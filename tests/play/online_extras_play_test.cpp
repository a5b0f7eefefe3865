// The online mode's extras as authored: the play-mode choice shows the gift button that its
// placeholder turned into and the top-players board with the service's list; a match carries the
// chat of the player's control hand; the endless game's play area carries its wall.
#include "combat/field/gameplay_wall_controller.h"
#include "online/f_on_top_player.h"
#include "online/online_chat_controller.h"
#include "online/online_chat_communicate.h"
#include "online/online_gift_button_controller.h"
#include "online/online_gift_controller.h"
#include "online/online_loading_communicate.h"
#include "online/online_top_player_arranger.h"
#include "online/online_top_player_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "support/play_test.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

// Fixture for the online extras. Objects are found by scene path and touched through simulated
// input, so a click passes through the same input handling as a finger.
class OnlineExtrasPlay : public testsupport::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        render::setDrawEveryFrame(false);
        Resources::setStrict(true);
    }
    // Touches the middle between two opposite corners: corners at (100, 40) and (300, 100) give
    // (200, 70). World corners are used directly as touch positions.
    static void click(const std::string& path) {
        GameObject* go = Scenes::find(path);
        // A fatal check leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_NE(go, nullptr) << path;
        Vec3 c[4];
        go->rectTransform()->getWorldCorners(c);
        Input::simulateTouchDown(0, {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        // Frames run between down and up so that the press is handled before the release arrives.
        World::get().stepFrames(2);
        Input::simulateTouchUp(0);
        World::get().stepFrames(2);
    }
};

TEST_F(OnlineExtrasPlay, ThePlayModeChoiceHasTheGiftButtonAndTheBoard) {
    LogCapture log;
    ASSERT_TRUE(Scenes::loadNow("Select Play Mode"));
    World::get().stepFrames(3);
    EXPECT_EQ(Scenes::find("Canvas/GiftButton"), nullptr) << "the placeholder went";
    // The instance carries its own name with the placeholder's name in brackets, which is why the
    // plain GiftButton path above finds nothing.
    GameObject* gift = Scenes::find("Canvas/[U] Gift Button_[GiftButton]");
    ASSERT_NE(gift, nullptr);
    auto* giftButton = gift->getComponent<OnlineGiftButtonController>();
    ASSERT_NE(giftButton, nullptr);
    EXPECT_TRUE(giftButton->countdown) << "the first gift waits 10 minutes";

    click("Canvas/[U] Gift Button_[GiftButton]");
    World::get().stepFrames(30);
    ASSERT_TRUE(OnlineGiftController::onlineGiftController);
    EXPECT_TRUE(OnlineGiftController::onlineGiftController->gameObject()->activeInHierarchy());
    // The gift popup is put away, with time to disappear, before the next click is aimed at the
    // screen beneath it.
    OnlineGiftController::onlineGiftController->popup->hide();
    World::get().stepFrames(30);

    click("Canvas/TopPlayersButton");
    // The list comes from a service, so the board gets two seconds to receive it and build its
    // rows.
    World::get().stepSeconds(2.0f);
    GameObject* board = Scenes::find("Popups/TopPlayers");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->activeInHierarchy());
    auto* arranger = board->getComponent<OnlineTopPlayerController>()->arranger.get();
    ASSERT_NE(arranger, nullptr);
    ASSERT_FALSE(arranger->items.empty()) << "the service's list is drawn";
    const auto& shown = arranger->playersInformation;
    ASSERT_TRUE(shown);
    // Rows and list entries share one index: the entry at playerIndex is the player, and the row
    // at that place must come from the PlayerRow prefab. The index must lie within items.
    EXPECT_EQ(arranger->items[static_cast<size_t>(shown->playerIndex)]->gameObject()->name(), "PlayerRow(Clone)");
    EXPECT_TRUE(FOnTopPlayer::getPlayerList()) << "and cached";
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(OnlineExtrasPlay, AMatchCarriesTheChatOfTheControlHand) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left);
        // The hand is set before the scene loads, because the loaded match is expected to lay out
        // its chat for it.
        GamePref::setLeftHand(left);
        // A match scene opened without a pairing leaves for the play-mode choice, so one is
        // supplied before each load.
        OnlineLoadingCommunicate::pairedInformation = FOnFindCompetitor::PairedInformation{"DE", "Rival", 0, 0, 50, 0};
        LogCapture log;
        ASSERT_TRUE(Scenes::loadNow("Survival"));
        World::get().stepFrames(3);
        GameObject* chat = Scenes::find("Canvas/OnlineChat");
        ASSERT_NE(chat, nullptr);
        ASSERT_NE(chat->getComponent<OnlineChatController>(), nullptr);
        EXPECT_NE(chat->findChild("Picker"), nullptr);
        // The button sits opposite the control hand: left-handed play anchors it at x = 1, the
        // right edge, and right-handed play at x = 0.
        EXPECT_EQ(chat->findChild("ChatButton")->rectTransform()->anchorMin().x, left ? 1.0f : 0.0f);
        // The opponent's answer (the stand-in echoes) shows in its bubble.
        chat->getComponent<OnlineChatCommunicate>()->sendMessage("Good luck!");
        World::get().stepSeconds(1.5f);
        // The competitor's bubble is checked, not the player's, so sending alone does not pass; a
        // reply must have arrived and still be on display.
        EXPECT_NE(chat->findChild("View/CompetitorBubble/BubbleLeft(Clone)"), nullptr);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
}

TEST_F(OnlineExtrasPlay, TheEndlessGamesAreaHasItsWall) {
    for (const char* scene : {"PlayingScene", "PlayingSceneRight"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Scenes::loadNow(scene));
        World::get().stepFrames(2);
        GameObject* wall = Scenes::find("Canvas/Area/GameplayWall");
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(wall->getComponent<GameplayWallController>(), nullptr);
        // offsetMax.y is the distance of the wall's top edge from its upper anchor; 0 means that
        // no strip is kept free there.
        EXPECT_EQ(wall->rectTransform()->offsetMax().y, 0.0f) << "no banner is shown";
    }
}

} // namespace

namespace {

// An unnamed namespace reopened in the same file is the same namespace, so the fixture above is
// visible here.
TEST_F(OnlineExtrasPlay, FiguresRunAcrossTheOnlineButtonUntilAPanelCoversTheScreen) {
    ASSERT_TRUE(engine::Scenes::loadNow("StartScene"));
    engine::World::get().stepSeconds(3.0f);
    engine::GameObject* track = engine::Scenes::find("OnlineButtonCamera/Camera/Figures/Track");
    ASSERT_NE(track, nullptr);
    // Counts active children alone, since a figure that is present but switched off is not
    // running.
    auto running = [&] {
        int n = 0;
        for (int i = 0; i < track->childCount(); ++i)
            if (track->child(i)->activeInHierarchy()) ++n;
        return n;
    };
    EXPECT_GE(running(), 1) << "a figure is on its way";
    engine::GameObject* camera = engine::Scenes::find("OnlineButtonCamera/Camera");
    EXPECT_TRUE(camera->activeSelf());
    engine::GameObject* settings = engine::Scenes::find("Settings")->findChild("SettingsPanel");
    ASSERT_NE(settings, nullptr);
    // No frame is stepped between the switch and the check, so the camera has to react within
    // setActive itself. An update that came one frame later would fail here.
    settings->setActive(true);
    EXPECT_FALSE(camera->activeSelf()) << "the settings cover the start screen";
    settings->setActive(false);
    EXPECT_TRUE(camera->activeSelf());
}

} // namespace
