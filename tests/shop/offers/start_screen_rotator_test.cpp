// The start screen's offer rotator: which entry each request chooses for the stored queue and
// the offers that have something to show, and which queues it keeps.
#include "offer_fixture.h"

#include "foundation/ads/remove_ads_pref.h"
#include "shop/character_free_trial_controller.h"
#include "shop/free_video_benefit_controller.h"
#include "shop/sale_popup_controller.h"
#include "shop/start_screen_notification_controller.h"

#include <functional>
#include <vector>

namespace {

using engine::PreferenceStore;
using Rotator = StartScreenNotificationController;

// Entry numbers seen in these tests: 0 sale popup, 1 remove-ads, 2 character offer, 3 free videos,
// 4 free trial, 5 double coins.
class RotatorTest : public offertest::OfferTest {
protected:
    void SetUp() override {
        OfferTest::SetUp();
        // The rotator's turn is static and not stored, so emptying the store does not put it back.
        Rotator::resetStatics();
    }
    /// The entry number each request chose, -1 where it showed nothing.
    static std::vector<int> requests(int n) {
        std::vector<int> chosen;
        for (int i = 0; i < n; ++i) {
            // A request that shows something moves the position, so an unchanged position means
            // nothing was shown. This holds because a request does not return to the position
            // chosen last.
            const int before = Rotator::count;
            Rotator::ShowNotification();
            // The count is a position in the queue and not an entry number: with {5, 0, 3},
            // position 2 means entry 3.
            chosen.push_back(Rotator::count == before ? -1 : Rotator::GetNotificationQueue()[Rotator::count]);
        }
        return chosen;
    }

    // The offers' states.
    static void adFree() { RemoveAdsPref::RemoveAds(); }
    static void benefitUsedUpToday() {
        // The day has to be written with the count: a count kept from another day would be started
        // again at the next availability test, and entry 3 would come back.
        PreferenceStore::setString(FreeVideoBenefitController::FreeVideoBenefitKey, engine::Clock::todayText());
        FreeVideoBenefitController::SetVideoBenefitCount(3);
    }
    static void doubleCoinsNamed() { PreferenceStore::setInt("X2Coin", 2); }
    /// Only the offers the case names below count.
    static void nothingToShow() {
        // Silences entries 1 to 4: ad removal takes out 1, owning every character takes out 2 and
        // 4, and the used-up benefit takes out 3. Entries 0 and 5 are already silent without a
        // package asset and a named pack.
        adFree();
        ownAllCharacters();
        benefitUsedUpToday();
    }
};

TEST_F(RotatorTest, EachRequestTakesTheNextEntryWithSomethingToShow) {
    struct Case {
        const char* name;
        std::function<void()> state;
        std::vector<int> queue; // empty: none stored
        std::vector<int> chosen;
    };
    // The rows fit a walk that starts after the last chosen position and tries one position fewer
    // than the queue holds. From a fresh start the default six entries give positions 0 to 4, so
    // entry 5 is not reached, and a one-entry queue gives no tries at all.
    const std::vector<Case> cases = {
        {"every count 0: nothing, and the turn stays", [] { nothingToShow(); }, {}, {-1, -1}},
        {"default queue, a new player: remove-ads, character offer, free videos, free trial, again",
         [] {},
         {},
         {1, 2, 3, 4, 1}},
        {"only the double coins, last in the queue: never tried while nothing was chosen",
         [] {
             nothingToShow();
             doubleCoinsNamed();
         },
         {},
         {-1, -1}},
        {"the entry chosen last is not chosen twice in a row",
         [] {
             nothingToShow();
             // Two of the three daily steps are used, so the benefit still has one to offer and
             // entry 3 alone is available.
             FreeVideoBenefitController::SetVideoBenefitCount(2);
         },
         {},
         {3, -1, -1}},
        {"a one-entry queue never shows anything", [] {}, {3}, {-1, -1}},
        {"a received order: double coins, sale, free videos",
         [] {
             // Position 0 gives 5. The next request skips 0, as nothing is on sale, and takes 3;
             // the third wraps round to 5.
             nothingToShow();
             doubleCoinsNamed();
             FreeVideoBenefitController::SetVideoBenefitCount(0);
         },
         {5, 0, 3},
         {5, 3, 5}},
        {"an entry repeated in the queue may come again from another position", [] {}, {1, 1, 1}, {1, 1, 1}},
        {"a package on sale: the sale popup",
         [] {
             nothingToShow();
             packageOnSale(2, 30);
         },
         {},
         {0, -1}},
        {"a trial taken in this run takes the free-trial entry out",
         [] {
             // Characters are left unowned, so entry 2 still shows; it is the trial count that
             // takes out entry 4. After that the only candidate is the position chosen last, hence
             // the two -1.
             adFree();
             benefitUsedUpToday();
             CharacterFreeTrialController::TrialCount = 1;
         },
         {},
         {2, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row changes the store, the rotator's turn, the package assets and the trial count. All
        // four go back before the state is set, or the sale asset of one row would bring entry 0
        // into the next.
        PreferenceStore::deleteAll();
        Rotator::resetStatics();
        engine::Resources::clearCache();
        CharacterFreeTrialController::TrialCount = 0;
        c.state();
        // An empty vector in the table leaves the store without a queue, which means the default
        // order. Storing an empty queue is a different thing, tested further down.
        if (!c.queue.empty()) Rotator::SetNotificationQueue(c.queue);
        EXPECT_EQ(requests(static_cast<int>(c.chosen.size())), c.chosen);
    }
}

TEST_F(RotatorTest, ChoosingAnEntryShowsItsOffer) {
    FreeVideoBenefitController::SetVideoBenefitCount(0);
    // With two entries each request tries just the other position: first 3, then 0.
    Rotator::SetNotificationQueue({3, 0});
    Rotator::ShowNotification();
    engine::World::get().stepFrames(1);
    auto* benefit = engine::Scenes::findObjectOfType<FreeVideoBenefitController>();
    ASSERT_NE(benefit, nullptr) << "the free video benefit opened";

    // Applied after the first request, so the benefit is used up and the sale is all that is left
    // for the second.
    nothingToShow();
    packageOnSale(4, 40);
    Rotator::ShowNotification();
    auto* sale = engine::Scenes::findObjectOfType<SalePopupController>();
    ASSERT_NE(sale, nullptr) << "the sale popup opened";
    EXPECT_EQ(sale->topSalePackage, 4);
}

TEST_F(RotatorTest, OnlyQueuesOfEntryNumbersAreKept) {
    // The read does two jobs: it returns the default order and registers the handler that the
    // service's message goes through, so it must come before the handler is called.
    EXPECT_EQ(Rotator::GetNotificationQueue(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "nothing stored";
    // What the offer service sends is stored as it is.
    ASSERT_TRUE(GlobalFunction::queueDialogNotification) << "the first read registered for new queues";
    GlobalFunction::queueDialogNotification({3, 0, 5, 5});
    EXPECT_EQ(PreferenceStore::getString("SSNqueue"), R"({"value":[3,0,5,5]})");
    EXPECT_EQ(Rotator::GetNotificationQueue(), (std::vector<int>{3, 0, 5, 5}));

    // Entries run from 0 to 5. One number outside refuses the whole queue, even between good ones
    // as in {2, 99, 1}.
    for (const std::vector<int>& bad : {std::vector<int>{0, 6}, std::vector<int>{-1}, std::vector<int>{2, 99, 1}}) {
        // A new capture for each row, so a warning from the row before can't satisfy the check.
        engine::LogCapture log;
        GlobalFunction::queueDialogNotification(bad);
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "refused"));
        EXPECT_EQ(Rotator::GetNotificationQueue(), (std::vector<int>{3, 0, 5, 5})) << "the stored queue stays";
    }

    // Stored text that is no such queue reads as no record: the default order, logged.
    for (const char* stored : {"{\"value\":[1,2", "[1,2]", "{\"value\":[1,\"2\"]}", "{\"value\":[1,6]}",
                               "{\"value\":[1,-3]}", "{\"value\":3}", ""}) {
        SCOPED_TRACE(stored);
        // Written straight to the store to get round the check that refuses bad queues on the way
        // in; here the reading side has to notice them.
        PreferenceStore::setString("SSNqueue", stored);
        engine::LogCapture log;
        EXPECT_EQ(Rotator::GetNotificationQueue(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "offer queue"));
    }
    // An empty queue is kept and shows nothing.
    Rotator::SetNotificationQueue({});
    // The empty queue counts as a record, so the request does not fall back to the default order,
    // where a new player would have been offered remove-ads.
    engine::LogCapture log;
    Rotator::ShowNotification();
    EXPECT_TRUE(log.contains("Show nothing"));
}

} // namespace
