// The sale popup's choice of package, its spacing in time, its grant, and the double-coin offer.
#include "offer_fixture.h"

#include "shop/duplicate_coin_notification_controller.h"
#include "shop/duplicate_coin_notification_pref.h"
#include "shop/sale_popup_controller.h"
#include "shop/sale_popup_show_delay.h"
#include "shop/today_sale_button_controller.h"

#include <string>
#include <vector>

namespace {

using engine::Clock;
using engine::PreferenceStore;

// Each test decides what is on sale by adding fake packages through packageOnSale.
class SalePopupTest : public offertest::OfferTest {
protected:
    void SetUp() override {
        OfferTest::SetUp();
        // A static flag outlives the test that set it. The double-coin test needs it false,
        // because its first ask is the one that registers the handler.
        DuplicateCoinNotificationPref::requested = false;
    }
    /// The names of the preview cards the popup holds.
    static std::vector<std::string> cards(SalePopupController* popup) {
        std::vector<std::string> out;
        // Reads the live children and not a list in the controller, so cards left over from an
        // earlier package would be seen.
        engine::GameObject* content = popup->gameObject()->findChild(SalePopupController::kItemsPath);
        for (int i = 0; i < content->childCount(); ++i)
            if (!content->child(i)->isDestroyPending()) {
                const std::string& name = content->child(i)->name();
                // Cuts the suffix of an instantiated copy: "PackWeaponAxe(Clone)" gives
                // "PackWeaponAxe". Without the suffix find returns npos and the whole name is
                // kept.
                out.push_back(name.substr(0, name.find("(Clone)")));
            }
        return out;
    }
};

TEST_F(SalePopupTest, OnlyPackagesOfferedWithARealSaleCount) {
    struct Case {
        int sale;
        bool available, onSale;
    };
    // 0 and 100 are refused although the package is offered, while -5 counts as a sale: the rows
    // rule out those two values, not everything outside 1 to 99.
    for (const Case& c : {Case{30, true, true}, Case{0, true, false}, Case{100, true, false}, Case{30, false, false},
                          Case{-5, true, true}}) {
        SCOPED_TRACE(std::to_string(c.sale) + (c.available ? " offered" : " not offered"));
        // Drops the asset of the row before, so package 6 answers with this row's values alone.
        engine::Resources::clearCache();
        packageOnSale(6, c.sale, c.available);
        EXPECT_EQ(SalePopupController::isHasSale(), c.onSale);
    }
    // The last row was on sale, so the answer must turn false once its asset is gone.
    engine::Resources::clearCache();
    EXPECT_FALSE(SalePopupController::isHasSale()) << "no package assets: no sale";
}

TEST_F(SalePopupTest, TheDailyRotationGoesThroughThePackagesOnSaleAndStartsAgainEachDay) {
    packageOnSale(1, 20);
    packageOnSale(5, 30);
    packageOnSale(8, 45);
    std::vector<int> shown;
    SalePopupController* popup = nullptr;
    // One showing more than there are packages on sale, so the fourth has to wrap round to package
    // 1.
    for (int i = 0; i < 4; ++i) {
        popup = SalePopupController::showSalePopup(false);
        ASSERT_NE(popup, nullptr);
        shown.push_back(popup->topSalePackage);
        wait(0.1f);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 5, 8, 1}));
    EXPECT_EQ(engine::Scenes::findObjectsOfType<SalePopupController>().size(), 1u) << "one popup, reused";
    // The popup has held three packages' cards by now; only those of package 1, shown last, may
    // remain, with its 20% sale.
    EXPECT_EQ(cards(popup), (std::vector<std::string>{"PackWeaponAxe", "PackWeaponGrenade", "PackWeaponMagicCard"}));
    EXPECT_EQ(popup->saleText->text, "20%");

    // On the same day the turn after 1, 5, 8, 1 would be package 5. Getting 1 shows that the date
    // started the rotation again.
    Clock::advance(Clock::TicksPerDay);
    popup = SalePopupController::showSalePopup(false);
    EXPECT_EQ(popup->topSalePackage, 1) << "a new day starts at the first";
    popup = SalePopupController::showSalePopup(false);
    EXPECT_EQ(popup->topSalePackage, 5);
    wait(0.1f);
    EXPECT_EQ(cards(popup), (std::vector<std::string>{"Pack10HealthItem", "PackCoinItem", "Pack15HealthItem"}));
}

TEST_F(SalePopupTest, BuyingGrantsThePackageShownAndClosesThePopup) {
    offertest::FakePackage* first = packageOnSale(2, 25);
    offertest::FakePackage* second = packageOnSale(3, 25);
    // The first showing takes package 2 and the second package 3. Buying must grant the one on
    // show, not the one the popup was first opened with.
    SalePopupController::showSalePopup(false);
    SalePopupController* popup = SalePopupController::showSalePopup(false);
    wait(0.5f);
    popup->clickedBuy();
    wait(0.5f);
    EXPECT_EQ(first->bought, 0);
    EXPECT_EQ(second->bought, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "closed, kept for the next showing";
}

TEST_F(SalePopupTest, WithNothingOnSaleThePopupRemovesItself) {
    // The package is offered but its sale of 0 does not count, so the popup is created and then
    // finds nothing to hold.
    packageOnSale(2, 0);
    SalePopupController* popup = SalePopupController::showSalePopup(true);
    ASSERT_NE(popup, nullptr);
    // The Ref turns false when the popup is destroyed; the plain pointer could not be tested after
    // that.
    engine::Ref<SalePopupController> ref(popup);
    wait(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(SalePopupTest, TheDelayedTriggerWaitsFiveMinutesBetweenShowings) {
    packageOnSale(0, 50);
    struct Case {
        int minutesSinceLast;
        bool shows;
    };
    // Exactly 5 minutes is enough and 4 is not, so the limit is inclusive.
    for (const Case& c : {Case{61, true}, Case{5, true}, Case{4, false}}) {
        SCOPED_TRACE(c.minutesSinceLast);
        // The time of the last showing is stored as text in milliseconds: 4 minutes ago is now -
        // 240000.
        PreferenceStore::setString(SalePopupController::timelyPopupKey,
                                   std::to_string(Clock::nowMilliseconds() - c.minutesSinceLast * 60000LL));
        engine::GameObject* panel = engine::GameObject::create("EndPanel", canvas);
        panel->addComponent<SalePopupShowDelay>()->delay = 0.5f;
        // 0.2 s is inside the 0.5 s delay; the second wait brings the total to 0.7 s, past it.
        wait(0.2f);
        EXPECT_EQ(engine::Scenes::findObjectOfType<SalePopupController>(), nullptr) << "not before the delay";
        wait(0.5f);
        auto* popup = engine::Scenes::findObjectOfType<SalePopupController>();
        EXPECT_EQ(popup != nullptr, c.shows);
        EXPECT_EQ(panel->getComponent<SalePopupShowDelay>(), nullptr) << "the trigger removed itself";
        // The next row searches the scene for any sale popup, so this one must be gone; the wait
        // lets the destruction take effect.
        if (popup) engine::destroy(popup->gameObject());
        wait(0.1f);
    }
    PreferenceStore::setString(SalePopupController::timelyPopupKey, "garbage");
    EXPECT_TRUE(SalePopupController::isTimelyPopupShowable(5)) << "unreadable: as never shown";
}

TEST_F(SalePopupTest, TheTodaysSaleButtonIsThereOnlyWithASale) {
    // Returns a Ref because the button may have removed itself by the time the wait ends; the
    // caller tests it like a bool.
    auto button = [&] {
        engine::GameObject* go = engine::GameObject::create("TodaySale", canvas);
        go->addComponent<TodaySaleButtonController>();
        engine::Ref<engine::GameObject> ref(go);
        wait(0.05f);
        return ref;
    };
    EXPECT_FALSE(button()) << "nothing on sale";
    packageOnSale(7, 35);
    engine::Ref<engine::GameObject> shown = button();
    ASSERT_TRUE(shown);
    // The only package on sale is 7, so the popup the button opens must hold it.
    shown->getComponent<TodaySaleButtonController>()->clicked();
    auto* popup = engine::Scenes::findObjectOfType<SalePopupController>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->topSalePackage, 7);
}

TEST_F(SalePopupTest, TheDoubleCoinOfferIsGoodOncePerDayForTheNamedPack) {
    // This ask must come first: besides answering false, it installs the handler that the next
    // line needs.
    EXPECT_FALSE(DuplicateCoinNotificationController::isNotificationAvailable()) << "no pack named";
    ASSERT_TRUE(GlobalFunction::OnSuccessx2coins) << "the first ask registered with the offer service";
    GlobalFunction::OnSuccessx2coins(3);
    EXPECT_EQ(PreferenceStore::getInt("X2Coin"), 3);
    EXPECT_EQ(DuplicateCoinNotificationPref::getDuplicatePackage(), 3);
    EXPECT_TRUE(DuplicateCoinNotificationController::isNotificationAvailable());

    // Marks the offer as used today. Naming another pack afterwards must not open it again; only
    // the change of date does, since the stored text then no longer matches today's.
    PreferenceStore::setString(DuplicateCoinNotificationController::DuplicateCoinKey, Clock::todayText());
    GlobalFunction::OnSuccessx2coins(1);
    EXPECT_FALSE(DuplicateCoinNotificationController::isNotificationAvailable()) << "bought today";
    Clock::advance(Clock::TicksPerDay);
    EXPECT_TRUE(DuplicateCoinNotificationController::isNotificationAvailable()) << "tomorrow";
}

} // namespace
