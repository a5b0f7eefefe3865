// The name popup: it opens on the stored name, refuses a blank one, passes a name as typed, and
// each opening answers its own caller once.
#include "support/game_setup.h"

#include "online/f_on_username.h"
#include "online/online_select_name_controller.h"
#include "platform/core/core.h"
#include "platform/store/preference_store.h"
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::World;

namespace {

// These tests type into the name popup and press OK by calling its methods directly, then look at
// which callers received which text. The popup is built by hand with only an input field, and its
// first frame fills that field from the stored name. SetUp empties the store, so a test that needs
// a stored name must set it before the popup is made.
class SelectName : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        engine::PreferenceStore::close();
        engine::PreferenceStore::deleteAll();
    }
    void TearDown() override { World::get().reset(); }
    static void frames(int n) { World::get().stepFrames(n, 1 / 60.f); }
    // The field is wired before the frame is stepped, because the popup fills and focuses it in
    // that frame.
    OnlineSelectNameController* makePopup() {
        GameObject* canvas = testsupport::makeReferenceCanvas();
        GameObject* go = GameObject::create("Select Name", canvas, true);
        GameObject* field = GameObject::create("Input", go, true);
        auto* input = field->addComponent<engine::InputField>();
        auto* popup = go->addComponent<OnlineSelectNameController>();
        popup->inputField = engine::Ref<engine::InputField>(input);
        frames(1);
        return popup;
    }
};

TEST_F(SelectName, OpensOnTheStoredName) {
    // The empty case comes first: the world reset between rounds removes the popup but not the
    // stored name, so "Robin" would still be there.
    for (const char* stored : {"", "Robin"}) {
        SCOPED_TRACE(stored);
        World::get().reset();
        if (*stored) FOnUsername::setUsername(stored);
        OnlineSelectNameController* popup = makePopup();
        EXPECT_EQ(popup->inputField->text, stored);
        EXPECT_TRUE(popup->inputField->isFocused()) << "ready for typing";
    }
}

TEST_F(SelectName, OkPassesANameAsTypedAndRefusesABlankOne) {
    OnlineSelectNameController* popup = makePopup();
    std::vector<std::string> got;
    popup->onOKButton.add([&](std::string name) { got.push_back(name); });
    // Text of only spaces, tabs or line breaks counts as blank, yet the spaces around "Robin" are
    // passed on untrimmed. This listener stays attached after an answer, unlike a caller given to
    // startPopup.
    for (const char* typed : {"", "   ", "\t \n", "  Robin ", "Ana"}) {
        popup->inputField->text = typed;
        popup->OK();
    }
    EXPECT_EQ(got, (std::vector<std::string>{"  Robin ", "Ana"}));
}

TEST_F(SelectName, EachOpeningAnswersOnlyItsOwnCallerOnce) {
    OnlineSelectNameController* popup = makePopup();
    std::vector<std::string> got;
    popup->startPopup([&](std::string name) { got.push_back("first " + name); });
    // Opening again before an answer replaces the waiting caller, so the first one never hears
    // back.
    popup->startPopup([&](std::string name) { got.push_back("second " + name); });
    popup->inputField->text = "Ana";
    popup->OK();
    EXPECT_EQ(got, (std::vector<std::string>{"second Ana"}));
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "it closes";
    popup->startPopup([&](std::string name) { got.push_back("third " + name); });
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // Nothing is typed this time and "Ana" is passed again, but only to the third caller, as the
    // second was let go after its answer.
    popup->OK();
    EXPECT_EQ(got, (std::vector<std::string>{"second Ana", "third Ana"}));
}

} // namespace
