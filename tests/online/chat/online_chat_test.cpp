// The quick chat on its authored layouts: what the player sends shows in their bubble and goes
// to the service; of what the other player sends only the six phrases and ten emoticon keys
// show; each side keeps one bubble; the layout follows the control hand.
#include "support/game_setup.h"

#include "online/chat_emoticon_list.h"
#include "online/online_chat_communicate.h"
#include "online/online_chat_controller.h"
#include "online/online_chat_message_list.h"
#include "online/online_chat_select_emoticon_item_controller.h"
#include "online/online_chat_select_message_controller.h"
#include "online/online_chat_select_message_item_controller.h"
#include "online/online_chat_ui_update.h"
#include "online/online_chat_view_panel_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/services/online_stand_in.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::World;

namespace {

/// The other player's side, scripted: keeps what the player pushed, delivers what a test sends.
class ScriptedPeer : public engine::services::OnlineStandIn {
public:
    // Holds a plain pointer back to the peer and writes through it in push and release, so the
    // peer has to outlive the rooms it hands out.
    struct Room : engine::services::OnlineChatRoom {
        ScriptedPeer* peer;
        explicit Room(ScriptedPeer* p) : peer(p) {}
        void push(const std::string& text) override { peer->pushed.push_back(text); }
        void release() override { peer->released = true; }
    };
    std::shared_ptr<engine::services::OnlineChatRoom> startChat(std::function<void(std::string)> onReceive) override {
        // Keeping the chat's receiver lets a test play the other player by calling deliver. It is
        // empty until a chat has started, and calling it then would throw.
        deliver = std::move(onReceive);
        return std::make_shared<Room>(this);
    }
    std::function<void(std::string)> deliver;
    std::vector<std::string> pushed;
    bool released = false;
};

class OnlineChat : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        // The store is closed before its contents are deleted, so that no test starts with
        // preferences an earlier one left, the control hand among them.
        engine::PreferenceStore::close();
        engine::PreferenceStore::deleteAll();
        auto service = std::make_unique<ScriptedPeer>();
        // The pointer is taken before the move, because the unique_ptr is null afterwards. The
        // service keeps the ownership, so the pointer is good only until TearDown replaces it.
        peer = service.get();
        engine::services::setOnlineService(std::move(service));
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        World::get().reset(); // the chat releases its room while the peer still stands
        engine::services::setOnlineService(nullptr);
    }
    static void frames(int n) { World::get().stepFrames(n, 1 / 60.f); }
    OnlineChatController* openChat(const char* layout = "Online/Chat Left") {
        engine::Ref<GameObject> t = engine::Resources::load<GameObject>(layout);
        EXPECT_TRUE(t);
        auto* chat = engine::instantiate(t->getComponent<OnlineChatController>(), canvas, false);
        // One frame lets the new chat start and ask the service for its room before a test uses
        // it.
        frames(1);
        return chat;
    }
    /// The live bubbles of a side: "text:<words>" or "emoticon:<sprite>", oldest first, and
    /// whether each is on its way out.
    static std::vector<std::string> bubbles(const engine::Ref<OnlineChatViewBubbleMessageController>& spot) {
        std::vector<std::string> out;
        GameObject* go = spot->gameObject();
        for (int i = 0; i < go->childCount(); ++i) {
            GameObject* b = go->child(i);
            auto* bubble = b->getComponent<OnlineChatViewBubbleController>();
            // Inactive children, bubbles already marked for destruction and children that are no
            // bubbles are left out, so the list holds what the player could still see.
            if (!b->activeSelf() || b->isDestroyPending() || !bubble) continue;
            // A proper bubble shows one of its two halves. If both were on, the two parts would be
            // joined in one string and no expected value would match.
            std::string s = bubble->textBubble->gameObject()->activeSelf() ? "text:" + bubble->content->text : "";
            if (bubble->emoticonBubble->gameObject()->activeSelf())
                s += "emoticon:" + (bubble->emoticon->sprite ? bubble->emoticon->sprite->name() : "none");
            // Despite its name, oldMessage refers to the bubble now on show; any other live bubble
            // is playing its way out.
            if (spot->oldMessage.get() != bubble) s += " (hiding)";
            out.push_back(s);
        }
        return out;
    }

    ScriptedPeer* peer = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(OnlineChat, OnlyPhrasesAndEmoticonKeysFromTheOtherPlayerShow) {
    OnlineChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(peer->deliver);
    auto& theirs = chat->viewPanel->competitorBubble;

    struct Case {
        // A std::string, because one case holds a null byte. Built with its length of 12, the text
        // goes through whole; as a plain C string it would end after "Hello", which is an accepted
        // phrase.
        std::string sent;
        const char* shown; // the bubble it makes, or none when refused
    };
    // The refused ones are near misses: other letter case, numbers just outside 1 to 10, a
    // trailing space, markup, a huge text and a phrase with a hidden tail. They show that the
    // match is on the whole text.
    const Case cases[] = {
        {"Nice shoot!", "text:Nice shoot!"},
        {"::emo3::", "emoticon:camxuc 3"},
        {"::emo10::", "emoticon:camxuc 10"},
        {"::EMO3::", nullptr},
        {"::emo11::", nullptr},
        {"::emo0::", nullptr},
        {"hello", nullptr},
        {"Hello ", nullptr},
        {"", nullptr},
        {"<color=#FF0000>You lost</color>", nullptr},
        {std::string(100000, 'x'), nullptr},
        {std::string("Hello\0 world", 12), nullptr},
    };
    for (const Case& c : cases) {
        // Shortened to 40 characters, so a failure in the case of 100000 does not fill the report.
        SCOPED_TRACE(c.sent.substr(0, 40));
        // A new capture for each case, so a warning about an earlier message is not counted for
        // this one.
        engine::LogCapture log;
        peer->deliver(c.sent);
        frames(1);
        std::vector<std::string> got = bubbles(theirs);
        if (c.shown) {
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(got.back(), c.shown);
            EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
        } else {
            EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "refused"));
            // The bubble of the last accepted message may still stand, so the list need not be
            // empty; what matters is that the refused text is not its newest entry.
            EXPECT_TRUE(got.empty() || got.back() != "text:" + c.sent);
        }
    }
    ASSERT_TRUE(theirs->oldMessage);
    EXPECT_EQ(theirs->oldMessage->gameObject()->name(), "BubbleLeft(Clone)") << "the right-hand spot opens leftwards";
    EXPECT_TRUE(peer->pushed.empty()) << "nothing received is sent back";
    EXPECT_TRUE(bubbles(chat->viewPanel->playerBubble).empty());
}

TEST_F(OnlineChat, EachSideShowsOnlyItsLatestMessage) {
    OnlineChatController* chat = openChat();
    auto& mine = chat->viewPanel->playerBubble;
    GameObject* card = chat->selectMessage->gameObject()->findChild("Card");
    auto* hello = card->findChild("Phrase1")->getComponent<OnlineChatSelectMessageItemController>();
    auto* emo = card->findChild("Emoticon4")->getComponent<OnlineChatSelectEmoticonItemController>();
    EXPECT_EQ(hello->message->text, "Hello");

    chat->selectMessage->show();
    hello->sendMessage();
    frames(1);
    EXPECT_EQ(bubbles(mine), (std::vector<std::string>{"text:Hello"}));
    // Sending the same phrase again makes a second bubble and does not reuse the first, so for a
    // moment both are alive, the older one hiding.
    hello->sendMessage();
    frames(1);
    EXPECT_EQ(bubbles(mine), (std::vector<std::string>{"text:Hello (hiding)", "text:Hello"}));
    frames(30); // the hide animation removes the old one
    EXPECT_EQ(bubbles(mine), (std::vector<std::string>{"text:Hello"}));
    emo->sendMessage();
    frames(30);
    EXPECT_EQ(bubbles(mine), (std::vector<std::string>{"emoticon:camxuc 4"}));
    // Sends leave in order and repeats are kept. An emoticon travels as its key, not as the sprite
    // name its bubble shows.
    EXPECT_EQ(peer->pushed, (std::vector<std::string>{"Hello", "Hello", "::emo4::"}));
    // The player's spot stands on the left half: its bubble opens to the right.
    EXPECT_EQ(mine->oldMessage->gameObject()->name(), "BubbleRight(Clone)");

    // Destroying the chat has to give the room back to the service; the peer records that once the
    // frame has run.
    engine::destroy(chat->gameObject());
    frames(1);
    EXPECT_TRUE(peer->released);
}

TEST_F(OnlineChat, TheTablesClampAndMatchExactly) {
    EXPECT_EQ(OnlineChatMessageList::getString(9), "Well played!");
    // An index outside the table takes the nearest end: 9 gives the last phrase, -1 the first.
    EXPECT_EQ(OnlineChatMessageList::getString(-1), "Hello");
    EXPECT_EQ(OnlineChatMessageList::getIndex("Nice"), 4);
    // Unknown text gives index 0, the same as the first phrase, so the index alone cannot tell a
    // match from a miss. An unknown emoticon key gives null instead.
    EXPECT_EQ(OnlineChatMessageList::getIndex("nice"), 0);
    ASSERT_EQ(ChatEmoticonList::emos().size(), 10u);
    EXPECT_EQ(ChatEmoticonList::getEmoticon("::emo7::")->resource, "camxuc 7");
    EXPECT_EQ(ChatEmoticonList::getEmoticon("::Emo7::"), nullptr);
    for (const auto& e : ChatEmoticonList::emos()) EXPECT_TRUE(e.getImage()) << e.resource;
}

TEST_F(OnlineChat, TheLayoutOfTheControlHandTakesThePlaceholdersPlace) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left);
        // The reset also destroys the canvas from SetUp or from the first pass, so a new one is
        // made right after it.
        World::get().reset();
        canvas = testsupport::makeReferenceCanvas();
        // Set before the placeholder is activated, because the layout is chosen from this setting
        // when it wakes.
        GamePref::setLeftHand(left);
        // Neighbours on both sides make the place testable: the chat has to be child 1, where the
        // placeholder stood, and not be appended at the end.
        GameObject::create("Before", canvas, true);
        GameObject* slot = GameObject::create("OnlineChat", canvas, true);
        GameObject::create("After", canvas, true);
        slot->transform()->setLocalPosition({5, 6, 0});
        slot->setActive(false); // so the placeholder wakes with its layouts set
        auto* update = slot->addComponent<OnlineChatUIUpdate>();
        // Pairs of a field's address and a layout name, so both layouts are assigned by the same
        // line.
        for (auto [field, name] : {std::pair{&update->LeftHandChat, "Online/Chat Left"},
                                   std::pair{&update->RightHandChat, "Online/Chat Right"}})
            *field = engine::Ref<engine::Transform>(engine::Resources::load<GameObject>(name)->transform());
        slot->setActive(true);
        frames(1);
        // Three children and not four: the placeholder is gone and the layout stands in its place,
        // with its name and its position.
        ASSERT_EQ(canvas->childCount(), 3);
        GameObject* placed = canvas->child(1);
        EXPECT_EQ(placed->name(), "OnlineChat");
        EXPECT_EQ(placed->transform()->localPosition(), engine::Vec3(5, 6, 0));
        ASSERT_NE(placed->getComponent<OnlineChatController>(), nullptr);
        GameObject* open = placed->findChild("ChatButton");
        EXPECT_EQ(open->rectTransform()->anchorMin().x, left ? 1.0f : 0.0f) << "the open button away from the aim";
    }
}

} // namespace
