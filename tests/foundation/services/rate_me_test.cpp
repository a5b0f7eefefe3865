// The rate prompt: every fifth game over until the player answers; "later" only postpones.
#include "foundation/interface/popup.h"
#include "foundation/services/rate_me_controller.h"
#include "support/game_setup.h"

#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/project_settings.h"
#include "platform/store/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/web/url_opener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::World;

namespace {

// Plays game overs against a world holding one canvas and a "Rate Me" template in the resource
// cache, and checks when the prompt opens and what each answer leaves behind. promptsIn counts
// game overs one by one, while openPrompt jumps straight to the one that opens the popup, so a
// test can call the button handlers on it. The handlers' effects are read from the stored flag,
// from the recorded addresses and from the game overs that follow. SetUp and TearDown close the
// preference store, so an answer given in one case cannot silence the prompt in the next.
class RateMe : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        engine::PreferenceStore::close();
        engine::Resources::clearCache();
        opened.clear();
        ASSERT_TRUE(engine::ProjectSettings::loadText(R"({"stores": {"gamePagePrefix": "https://store.test/app?id=",
                                                                     "feedbackMail": "care@maker.test"}})"));
        // Records the address, the last element of the command, instead of launching anything, and
        // reports success. It captures this, so it must be replaced before the fixture goes away.
        engine::web::setUrlOpenerForTests([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        canvas = testsupport::makeReferenceCanvas();
        // The template: a popup with its three panels, the description one showing.
        auto templ = GameObject::createDetached("Rate Me", true);
        auto* rate = templ->addComponent<RateMeController>();
        rate->popup = templ->addComponent<Popup>();
        rate->descriptionObj = GameObject::create("Description", templ.get(), true);
        rate->rateObj = GameObject::create("Rate", templ.get(), true);
        rate->feedbackObj = GameObject::create("Feedback", templ.get(), true);
        rate->rateObj->setActive(false);
        rate->feedbackObj->setActive(false);
        // Ownership moves into the cache here; the template is reached by this name from now on
        // and ends with clearCache.
        engine::Resources::add<GameObject>("Rate Me", std::move(templ));
    }
    void TearDown() override {
        World::get().reset();
        // An empty function drops the opener that points into this fixture.
        engine::web::setUrlOpenerForTests({});
        engine::Resources::clearCache();
        engine::PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
    }
    /// The game overs (1-based) among the next `calls` that open the prompt.
    std::vector<int> promptsIn(int calls) {
        std::vector<int> at;
        // Counting from 1 makes the result read as game over numbers: ten calls from a count of 0
        // give {5, 10}.
        for (int i = 1; i <= calls; ++i)
            if (RateMeController::showRateMe()) at.push_back(i);
        return at;
    }
    RateMeController* openPrompt() {
        // Adds only what is lacking, so the count lands on the clamp whatever earlier calls left
        // in it.
        RateMeController::addRateMeCount(RateMeController::rateMeClamp - RateMeController::getRateMeCount());
        EXPECT_TRUE(RateMeController::showRateMe());
        auto all = engine::Scenes::findObjectsOfType<RateMeController>();
        // An earlier prompt may still be in the world, so the last one found is taken as the new
        // one; null when none opened.
        return all.empty() ? nullptr : all.back();
    }
    GameObject* canvas = nullptr;
    std::vector<std::string> opened;
};

TEST_F(RateMe, OpensOnEveryFifthGameOverUnderTheTopCanvas) {
    EXPECT_EQ(promptsIn(4), std::vector<int>{});
    EXPECT_EQ(RateMeController::getRateMeCount(), 4);
    EXPECT_TRUE(RateMeController::showRateMe());
    // Opening starts the count again from 0, which is why the next ten calls below open at 5 and
    // 10.
    EXPECT_EQ(RateMeController::getRateMeCount(), 0);
    auto prompts = engine::Scenes::findObjectsOfType<RateMeController>();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]->gameObject()->parent(), canvas);
    EXPECT_EQ(promptsIn(10), (std::vector<int>{5, 10}));
    // Three prompts have opened without an answer by now, and showing alone does not count as
    // rated.
    EXPECT_FALSE(RateMeController::isRated());
}

TEST_F(RateMe, AnswersStopThePromptForGoodAndLaterPostponesIt) {
    struct Case {
        const char* name;
        std::function<void(RateMeController*)> answer;
        std::vector<int> laterPrompts; // among the next ten game overs
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {"later", [](RateMeController* r) { r->later(); }, {5, 10}, {}},
        {"never", [](RateMeController* r) { r->never(); }, {}, {}},
        {"love it, rate",
         [](RateMeController* r) {
             r->LoveThisgame();
             r->rate();
         },
         {},
         {"https://store.test/app?id=" + engine::Application::identifier()}},
        {"not for me, feedback",
         [](RateMeController* r) {
             r->Dontlovegame();
             r->Feedback();
         },
         {},
         {"mailto:care@maker.test?subject=Feedback"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer outlives the popup in the preference store, so each row needs a full teardown
        // and set-up, not just a new prompt.
        TearDown();
        SetUp();
        RateMeController* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        // Taken before the answer because the answer may destroy the popup; the check below
        // accepts a destroyed root as well as an inactive one.
        engine::Ref<GameObject> root(prompt->gameObject());
        c.answer(prompt);
        World::get().stepFrames(2);
        EXPECT_FALSE(root && root->activeInHierarchy()) << "the popup is hidden";
        // An empty laterPrompts doubles as "answered for good": only the "later" row expects
        // prompts, so only it must stay unrated.
        EXPECT_EQ(RateMeController::isRated(), c.laterPrompts.empty());
        if (RateMeController::isRated()) {
            EXPECT_EQ(engine::PreferenceStore::getString("rate me"), "rated");
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(promptsIn(10), c.laterPrompts);
    }
}

TEST_F(RateMe, ThePanelsFollowTheFirstAnswer) {
    RateMeController* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    prompt->LoveThisgame();
    EXPECT_FALSE(prompt->descriptionObj->activeSelf());
    EXPECT_TRUE(prompt->rateObj->activeSelf());
    EXPECT_FALSE(prompt->feedbackObj->activeSelf());

    // Opening again works because choosing a panel is not yet an answer; only rate, Feedback or
    // never stop the prompt.
    prompt = openPrompt();
    prompt->Dontlovegame();
    EXPECT_FALSE(prompt->descriptionObj->activeSelf());
    EXPECT_FALSE(prompt->rateObj->activeSelf());
    EXPECT_TRUE(prompt->feedbackObj->activeSelf());
}

} // namespace
