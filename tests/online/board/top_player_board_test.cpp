// The top-players board: the rows' arrangement when the local player's rank changes (the
// player's row travelling, the passed rows sliding, the rank counting), a row's texts, and the
// badges and backgrounds for any rank the service may send.
#include "support/game_setup.h"

#include "online/online_top_player_arranger.h"
#include "online/online_top_player_item_controller.h"
#include "platform/core/core.h"
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using engine::GameObject;
using engine::World;
using Info = FOnTopPlayer::PlayerInformation;

namespace {

// The tests hand ranked lists to an arranger built over a small scroll view, step the clock in
// 1/60 s frames, and read the rows' heights and rank numbers. SetUp makes two template rows, one
// for the local player and one for the others, from which setView fills the arranger's items. A
// movement test calls setView with the old list, then with the new one, then AnimateArrange, which
// puts the rows back in their old places and lets them travel. The tests of badges, backgrounds
// and names skip the arranger and call setValue on a template row.
class TopPlayerBoard : public testing::Test {
protected:
    static constexpr float kSpace = 50, kPaddingTop = 10;
    static constexpr int kBadges = 3;

    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        GameObject* canvas = testsupport::makeReferenceCanvas();
        GameObject* view = GameObject::create("Scroll", canvas, true);
        // The view is 120 high while five rows take 10 + 5 * 50 = 260, so the list is taller than
        // what the view shows.
        view->rectTransform()->setSizeDelta({400, 120});
        auto* scroll = view->addComponent<engine::ScrollRect>();
        GameObject* content = GameObject::create("Content", view, true);
        engine::RectTransform* rt = content->rectTransform();
        // Anchors and pivot at the top edge make the content hang downwards, which is why the row
        // heights in these tests are negative.
        rt->setAnchorMin({0, 1});
        rt->setAnchorMax({1, 1});
        rt->setPivot({0.5f, 1});
        scroll->content = engine::Ref<engine::RectTransform>(rt);
        content->setActive(false); // the arranger wakes with its templates set
        arranger = content->addComponent<OnlineTopPlayerArranger>();
        arranger->space = kSpace;
        arranger->paddingTop = kPaddingTop;
        arranger->player = row(content, "Player");
        arranger->anotherPlayer = row(content, "Another");
        content->setActive(true);
    }
    void TearDown() override { World::get().reset(); }

    // Builds a complete row: three texts, a background image, two background sprites and three
    // badges. The rank test's expectations rest on those two counts, and the name test's on the
    // limit of five characters.
    static engine::Ref<OnlineTopPlayerItemController> row(GameObject* parent, const char* name) {
        GameObject* go = GameObject::create(name, parent, true);
        go->rectTransform()->setAnchorMin({0.5f, 1});
        go->rectTransform()->setAnchorMax({0.5f, 1});
        auto* item = go->addComponent<OnlineTopPlayerItemController>();
        item->number = engine::Ref<engine::Text>(GameObject::create("Number", go, true)->addComponent<engine::Text>());
        item->playerName = engine::Ref<engine::Text>(GameObject::create("Name", go, true)->addComponent<engine::Text>());
        item->score = engine::Ref<engine::Text>(GameObject::create("Score", go, true)->addComponent<engine::Text>());
        item->background = engine::Ref<engine::Image>(go->addComponent<engine::Image>());
        for (int i = 0; i < 2; ++i) item->backgroundSprite.emplace_back(makeSprite("Back" + std::to_string(i)));
        for (int i = 0; i < kBadges; ++i)
            item->rankIndexs.emplace_back(GameObject::create(("Badge" + std::to_string(i)).c_str(), go, true)->transform());
        item->maxNameSize = 5;
        return engine::Ref<OnlineTopPlayerItemController>(item);
    }
    // The rows receive plain pointers, so the static vector owns the sprites until the process
    // ends. Each sprite has its own allocation, so its address holds when the vector grows.
    static engine::Sprite* makeSprite(const std::string& name) {
        static std::vector<std::unique_ptr<engine::Sprite>> kept;
        kept.push_back(std::make_unique<engine::Sprite>());
        kept.back()->setName(name);
        return kept.back().get();
    }
    // The centre of slot k below the content's top edge: the padding, k whole rows and half a row.
    // Slot 0 lies at -(10 + 25) = -35 and slot 3 at -(150 + 10 + 25) = -185.
    static float slotY(int k) { return -(kSpace * static_cast<float>(k) + kPaddingTop + kSpace * 0.5f); }
    float y(int k) const { return arranger->items[static_cast<size_t>(k)]->rectTransform()->anchoredPosition().y; }
    std::string number(int k) const { return arranger->items[static_cast<size_t>(k)]->number->text; }
    // Rounds to the nearest whole frame: 0.25 s gives 15 frames, and 0.1145 s gives 7.
    static void realSeconds(float s) { World::get().stepFrames(static_cast<int>(s * 60 + 0.5f), 1 / 60.f); }
    /// Five players ranked 0..4, the local player at list position `me`.
    static FOnTopPlayer::PlayerList list(int me) {
        FOnTopPlayer::PlayerList l;
        l.playerIndex = me;
        for (int k = 0; k < 5; ++k) l.playersInformation.push_back(Info{k, "P" + std::to_string(k), 100 - k, ""});
        return l;
    }

    // Owned by the world, so it is valid from SetUp until TearDown resets that world.
    OnlineTopPlayerArranger* arranger = nullptr;
};

TEST_F(TopPlayerBoard, ThePlayersRowRisesPastTheRowsItOvertakes) {
    arranger->setView(list(3));
    arranger->setView(list(1));
    ASSERT_EQ(arranger->items.size(), 5u);
    EXPECT_EQ(arranger->items[1]->gameObject()->name(), "Player(Clone)");
    // The player's row is at position 1 now and came from 3. The 155 is the speed by which the
    // next line divides the distance.
    arranger->AnimateArrange(1, 3, 3, 155, 0);
    // Two slots of 50 at speed 155 take D = 0.645 s, so passing one slot takes d = 0.323 s.
    const float D = 2 * kSpace / 155, d = D / 2;

    // At once: the player's row at its old slot, the two rows it passes one slot up.
    EXPECT_FLOAT_EQ(y(1), slotY(3));
    EXPECT_FLOAT_EQ(y(2), slotY(1));
    EXPECT_FLOAT_EQ(y(3), slotY(2));
    // The number starts from the old rank, shown counting from one: rank 3 reads 4. It has to
    // count down to 2 by the end.
    EXPECT_EQ(number(1), "4");
    for (int k : {0, 4}) EXPECT_FLOAT_EQ(y(k), slotY(k)) << k;

    // The row at the old slot is passed first: it slides from 0.2 d on, row 2 only from 1.2 d.
    realSeconds(0.2f * d + 0.05f);
    EXPECT_LT(y(3), slotY(2));
    EXPECT_FLOAT_EQ(y(2), slotY(1));
    EXPECT_GT(y(1), slotY(3)) << "the player's row is on its way up";
    EXPECT_LT(y(1), slotY(1));

    // Brings the total to about 0.97 s, well past D. The heights are then compared with a
    // tolerance because they are the end of an animation in floats.
    realSeconds(D + 0.2f);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(y(k), slotY(k), 1e-3f) << k;
    EXPECT_EQ(number(1), "2");
}

// The mirror of the rise: the player's row starts at slot 1, and rows 1 and 2 start one slot below
// their final places.
TEST_F(TopPlayerBoard, ThePlayersRowFallsAndTheRowsItDropsBehindSlideUp) {
    arranger->setView(list(1));
    arranger->setView(list(3));
    arranger->AnimateArrange(3, 1, 1, 155, 0);
    EXPECT_FLOAT_EQ(y(3), slotY(1));
    EXPECT_FLOAT_EQ(y(1), slotY(2));
    EXPECT_FLOAT_EQ(y(2), slotY(3));
    EXPECT_EQ(number(3), "2");
    realSeconds(1.0f);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(y(k), slotY(k), 1e-3f) << k;
    EXPECT_EQ(number(3), "4");
}

TEST_F(TopPlayerBoard, AnUnchangedRankMovesNothing) {
    arranger->setView(list(1));
    arranger->AnimateArrange(1, 1, 1, 155, 0);
    realSeconds(0.5f);
    // Exact comparison, with no tolerance as after a move, because no row should have been
    // animated.
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(y(k), slotY(k)) << k;
    EXPECT_EQ(number(1), "2");
}

TEST_F(TopPlayerBoard, AnyRankPicksABadgeAndABackgroundTheRowHas) {
    // The same row takes all the ranks in turn, so what an earlier rank switched on has to be
    // switched off again.
    OnlineTopPlayerItemController* item = arranger->anotherPlayer.get();
    struct Case {
        int rank;
        int badge, background;
        const char* number;
    };
    // Badges stop at the first and the last: -5 takes badge 0 and 7 takes badge 2. The two
    // backgrounds alternate, 7 giving 1, while negative ranks take 0. The number is rank + 1
    // computed wider than int, so INT_MAX reads 2147483648 instead of overflowing.
    for (const Case& c : {Case{0, 0, 0, "1"}, Case{1, 1, 1, "2"}, Case{2, 2, 0, "3"}, Case{7, 2, 1, "8"},
                          Case{-5, 0, 0, "-4"}, Case{INT_MAX, 2, 1, "2147483648"}, Case{INT_MIN, 0, 0, "-2147483647"}}) {
        SCOPED_TRACE(c.rank);
        item->setValue(Info{c.rank, "Ann", 5, ""}, c.rank);
        for (int b = 0; b < kBadges; ++b)
            EXPECT_EQ(item->rankIndexs[static_cast<size_t>(b)]->gameObject()->activeSelf(), b == c.badge) << b;
        EXPECT_EQ(item->background->sprite->name(), "Back" + std::to_string(c.background));
        EXPECT_EQ(item->number->text, c.number);
    }
}

TEST_F(TopPlayerBoard, LongNamesAreCutAfterWholeCharacters) {
    OnlineTopPlayerItemController* item = arranger->anotherPlayer.get();
    // The limit counts characters, not bytes. Five fit unchanged and a sixth brings the cut and
    // the dots. The accented name has six characters in 11 bytes; its first five take 9, where a
    // cut after five bytes would leave only three characters.
    for (auto [name, shown] : {std::pair{"Bowie", "Bowie"}, std::pair{"Archer", "Arche..."},
                               std::pair{"\xC3\x84g\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\xC3\x84g\xC3\xA4\xC3\xB6\xC3\xBC..."},
                               std::pair{"", ""}}) {
        item->setValue(Info{0, name, 0, ""}, 0);
        EXPECT_EQ(item->playerName->text, shown);
    }
    EXPECT_EQ(item->score->text, "0");
}

} // namespace
