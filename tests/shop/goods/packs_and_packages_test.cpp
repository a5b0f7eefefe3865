// Coin and diamond packs (first-grant double, bonus text, badges, the coin-buying quest), what
// the offer service may send for the coin packs and the package sales and prices, the item
// packages' grants, and the remove-ads offer.
#include "shop/archievement_list.h"
#include "shop/coin_and_items_package.h"
#include "shop/remove_ads_button_controller.h"
#include "shop/remove_ads_popup_controller.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_coin_first_buy_controller.h"
#include "shop/shop_coin_pref.h"
#include "shop/shop_coin_price_update.h"
#include "shop/shop_diamond_item_controller.h"
#include "shop/shop_diamond_pref.h"
#include "shop/shop_item_package_controller.h"
#include "shop/shop_item_packages_pref.h"
#include "shop/shop_package_function.h"
#include "shop/shop_package_interface.h"
#include "shop/weapons_package.h"
#include "support/game_setup.h"

#include "foundation/ads/remove_ads_pref.h"
#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/render/render_module.h"
#include "platform/services/offer_stand_in.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::GameObject;
using engine::PreferenceStore;
using engine::World;
using nlohmann::json;

namespace {

// Adds to an empty world, data directory and fixed clock a fresh offer service for each test.
// Tests play the service's side by calling answer on it, and the code under test receives the
// value as an offer.
class Goods : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        dir = fs::temp_directory_path() / ("vc-goods-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::setDataDirectory(dir);
        PreferenceStore::close();
        engine::Resources::clearCache();
        ASSERT_TRUE(engine::ProjectSettings::loadText(R"({"secrets": {"balanceCipherKey": "5a3c9e71d40b86f2"}})"));
        engine::Clock::setFixedNow(engine::Clock::ticksFromDate(2026, 3, 1, 12));
        auto stand = std::make_unique<engine::services::OfferStandIn>();
        // The plain pointer is taken before the move, because the service registry owns the object
        // afterwards. It stays valid until TearDown installs another service.
        offers = stand.get();
        engine::services::setOfferService(std::move(stand));
        engine::render::setDrawEveryFrame(false);
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        engine::Clock::useRealClock();
        World::get().reset();
        // Replaced after the world is gone, so no object of this test is left to meet the new
        // service. From here the offers pointer must not be used.
        engine::services::setOfferService(std::make_unique<engine::services::OfferStandIn>());
        engine::Resources::clearCache();
        PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        fs::remove_all(dir);
    }

    /// A shop window's coin panel as the window carries it: eight rows under
    /// "Panels/ShopCoinPanel/Content", each with its amount and three badges.
    ShopCoinController* coinWindow() {
        GameObject* root = GameObject::create("ShopCoins", canvas, true);
        auto* window = root->addComponent<ShopCoinController>();
        root->addComponent<ShopCoinFirstBuyController>();
        GameObject* panel = GameObject::create("Panels", root, true);
        // The variable moves on from "Panels" to the inner panel, which later receives the price
        // component.
        panel = GameObject::create("ShopCoinPanel", panel, true);
        GameObject* content = GameObject::create("Content", panel, true);
        for (int i = 0; i < 8; ++i) {
            GameObject* row = GameObject::create("Row" + std::to_string(i), content, true);
            GameObject* preview = GameObject::create("Preview", row, true);
            GameObject* plorvan = GameObject::create("plorvan", preview, true);
            GameObject::create("NumberOfCoin", plorvan, true)->addComponent<engine::Text>();
            // Only "Buyfirsttime" starts switched on. The other two must be turned on by the code
            // under test, so a test that finds them active has seen it work.
            for (const char* badge : {"Best Price", "Most Popular", "Buyfirsttime"})
                GameObject::create(badge, preview, true)->setActive(std::string(badge) == "Buyfirsttime");
        }
        auto* prices = panel->addComponent<ShopCoinPriceUpdate>();
        prices->items = content->transform();
        // Runs the components' first frame with all rows in place and items already set. Callers
        // read amounts and badges right after this returns.
        World::get().stepFrames(1);
        return window;
    }
    // The path must match the names built in coinWindow. Rows are children in order of creation,
    // so the child index is also the pack index.
    static GameObject* row(ShopCoinController* w, int i) {
        return w->gameObject()->findChild("Panels/ShopCoinPanel/Content")->child(i);
    }
    static std::string amount(ShopCoinController* w, int i) {
        return row(w, i)->findChild("Preview/plorvan/NumberOfCoin")->getComponent<engine::Text>()->text;
    }
    static bool badge(ShopCoinController* w, int i, const char* name) {
        return row(w, i)->findChild(std::string("Preview/") + name)->activeSelf();
    }

    fs::path dir;
    GameObject* canvas = nullptr;
    engine::services::OfferStandIn* offers = nullptr;
};

TEST_F(Goods, ACoinPackPaysDoubleOnceThenItsCoinsAndBonus) {
    ShopCoinController* w = coinWindow();
    EXPECT_TRUE(badge(w, 7, "Best Price"));
    EXPECT_TRUE(badge(w, 1, "Most Popular"));
    EXPECT_FALSE(badge(w, 4, "Best Price") || badge(w, 4, "Most Popular"));
    // Before the first grant a pack shows its own coins again as the bonus, which is the double it
    // will pay.
    EXPECT_EQ(amount(w, 0), "3500<color=#02FE2BFF><size=20>+3500</size></color>");

    const int64_t start = GamePref::getCoin();
    const int quests = ArchievementList::instance().count(ArchievementList::BuyCoins);
    w->TouchButtonAt(4);
    // Pack 4 holds 40000 coins. The first grant pays 80000 and the second 40000, hence 120000
    // above the start after both.
    EXPECT_EQ(GamePref::getCoin(), start + 80000);
    EXPECT_FALSE(badge(w, 4, "Buyfirsttime"));
    // The first-time state is kept per pack: buying pack 4 leaves the badge of pack 3 alone.
    EXPECT_TRUE(badge(w, 3, "Buyfirsttime"));
    EXPECT_EQ(amount(w, 4), "40000");
    w->TouchButtonAt(4);
    EXPECT_EQ(GamePref::getCoin(), start + 120000);
    EXPECT_EQ(ArchievementList::instance().count(ArchievementList::BuyCoins), quests + 2) << "one per grant";
    EXPECT_TRUE(ShopCoinFirstBuyController::isIDHadBought(4));
    EXPECT_FALSE(ShopCoinFirstBuyController::isIDHadBought(3));
}

TEST_F(Goods, ABonusBelowTheCoinsReadsInTheLargerSize) {
    // A bonus smaller than the coins is set in size 25 and one equal to them in size 20. A bonus
    // of 0 leaves the plain number without any tags.
    EXPECT_EQ(ShopCoinPriceUpdate::amountText(1000, 250), "1000<color=#02FE2BFF><size=25>+250</size></color>");
    EXPECT_EQ(ShopCoinPriceUpdate::amountText(1000, 1000), "1000<color=#02FE2BFF><size=20>+1000</size></color>");
    EXPECT_EQ(ShopCoinPriceUpdate::amountText(1000, 0), "1000");
}

TEST_F(Goods, TheOfferServiceCoinTableIsCheckedBeforeUseAndStorage) {
    ShopCoinController* w = coinWindow();
    ASSERT_EQ(ShopCoinPref::coinsInformation().items.size(), 8u);
    // Builds an answer in which pack i holds 100 * (i + 1) coins, except pack 2, which gets the
    // value under test. The bonus goes to each pack; the default badge indexes 7 and 1 fit a table
    // of eight.
    auto table = [](int packs, int coin, int freecoin, int best = 7, int popular = 1) {
        json items = json::array();
        for (int i = 0; i < packs; ++i)
            items.push_back({{"coin", i == 2 ? coin : 100 * (i + 1)}, {"freecoin", freecoin}});
        return json{{"BestPriceIndex", best}, {"MostPopularIndex", popular}, {"items", items}};
    };
    struct Case {
        const char* what;
        json value;
    };
    // Each of these must be refused whole. In the overflow case 2000000000 coins is a valid 32-bit
    // signed value, but the first-time double, 4000000000, is above the limit of 2147483647.
    const std::vector<Case> hostile = {
        {"too few packs", table(3, 500, 0)},
        {"too many packs", table(4000, 500, 0)},
        {"negative coins", table(8, -50000, 0)},
        {"negative bonus", table(8, 500, -10)},
        {"coins that overflow a double grant", table(8, 2000000000, 0)},
        {"a badge outside the table", table(8, 500, 0, 12)},
        {"a badge before the table", table(8, 500, 0, 7, -1)},
    };
    int raised = 0;
    ShopCoinPref::onCoinValueChanged.add([&] { ++raised; });
    for (const Case& c : hostile) {
        SCOPED_TRACE(c.what);
        // True even for values the shop refuses, so it shows only that the answer was delivered.
        // Whether it was accepted has to be read from the table and the store.
        ASSERT_TRUE(offers->answer("shopCoinValue", c.value));
        EXPECT_EQ(ShopCoinPref::coinsInformation().items.at(2).coin, 19000) << "the built-in table stays";
        // A refused table must not reach the store either, or it could come back with a later
        // load.
        EXPECT_FALSE(PreferenceStore::hasKey(ShopCoinPref::coinInformationKey)) << "nothing stored";
    }
    // Listeners hear only of tables that were accepted.
    EXPECT_EQ(raised, 0);

    ASSERT_TRUE(offers->answer("shopCoinValue", table(8, 700, 50)));
    // One accepted answer raises one event, updates the table in memory and stores it; the lines
    // below check each of these.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ShopCoinPref::coinsInformation().items.at(2).coin, 700);
    EXPECT_EQ(amount(w, 2), "700<color=#02FE2BFF><size=25>+50</size></color>") << "rows redraw with the bonus";
    EXPECT_EQ(ShopCoinPref::getCoinsInformation().items.at(2).coin, 700) << "stored";

    // A damaged or hostile stored table reads as the built-in one.
    PreferenceStore::setString(ShopCoinPref::coinInformationKey, table(8, -1, 0).dump());
    // getCoinsInformation reads the store on each call, so the text just written is what gets
    // checked here.
    EXPECT_EQ(ShopCoinPref::getCoinsInformation().items.at(2).coin, 19000);
    // Not even parseable, unlike the table above. The read must fall back here too instead of
    // letting a parse error out.
    PreferenceStore::setString(ShopCoinPref::coinInformationKey, "{not json");
    EXPECT_EQ(ShopCoinPref::getCoinsInformation().items.at(2).coin, 19000);
}

TEST_F(Goods, RowHandlersOnTheCoinTableGoWithTheirWindow) {
    // The event is shared by the whole program, so the test compares against the count it found
    // and does not assume zero.
    const size_t before = ShopCoinPref::onCoinValueChanged.listenerCount();
    ShopCoinController* w = coinWindow();
    w->TouchButtonAt(0); // redraws the rows again: still one handler per row
    w->TouchButtonAt(1);
    EXPECT_EQ(ShopCoinPref::onCoinValueChanged.listenerCount(), before + 8);
    engine::destroy(w->gameObject());
    // The rows take their handlers off as they are destroyed, which this frame completes. A
    // handler left behind would be called for a dead row at the next change.
    World::get().stepFrames(1);
    EXPECT_EQ(ShopCoinPref::onCoinValueChanged.listenerCount(), before);
}

TEST_F(Goods, DiamondPacksGrantDiamondsWithTheirBonusAndReadTheirTexts) {
    GameObject* go = GameObject::create("DiamondPack", canvas, true);
    // Kept inactive while its id and texts are wired, so that switching it on below finds
    // everything set and fills the texts at once.
    go->setActive(false);
    auto* pack = go->addComponent<ShopDiamondItemController>();
    pack->ItemID = 3;
    pack->DiamondNumber = GameObject::create("Amount", go, true)->addComponent<engine::Text>();
    pack->FreeDiamondNumber = GameObject::create("Bonus", go, true)->addComponent<engine::Text>();
    go->setActive(true);
    EXPECT_EQ(pack->DiamondNumber->text, "2500 Diamonds");
    EXPECT_EQ(pack->FreeDiamondNumber->text, "+375 free");
    // The id is read at the press, so changing it on a live row is enough to pick another pack.
    pack->ItemID = 4;
    pack->ButtonClick();
    EXPECT_EQ(GamePref::getDiamond(), 12000);
    pack->ItemID = 9; // names no pack: logged, nothing granted
    pack->ButtonClick();
    EXPECT_EQ(GamePref::getDiamond(), 12000);
    // The valid ids are 0 to 4, which is why 9 above names no pack.
    EXPECT_EQ(ShopDiamondPref::diamonds().items.size(), 5u);
}

TEST_F(Goods, WeaponPackagesAreOfferedUntilAllTheirWeaponsAreOwned) {
    ShopPackageInterface* pack = ShopItemPackagesPref::packageScript(0);
    ASSERT_TRUE(dynamic_cast<WeaponsPackage*>(pack));
    const auto& weapons = WeaponPref::weapons();
    // Finds a weapon by exact name and returns the address of the table entry itself, so buying
    // through it changes the real state. An unknown name gives null, and the calls below do not
    // check for it.
    auto weapon = [&](const char* name) {
        for (const auto& w : weapons)
            if (w.resourceName == name) return &w;
        return static_cast<const WeaponPref::WeaponProperty*>(nullptr);
    };
    // Two of the package's three weapons are owned now, so the missing knife alone keeps the offer
    // open.
    weapon("StickmanTenis")->buy(true);
    weapon("StickmanSpear")->buy(true);
    EXPECT_TRUE(pack->isAvailableToBuy()) << "the knife is not owned yet";
    const int64_t coins = GamePref::getCoin();
    pack->buyPackage();
    EXPECT_EQ(GamePref::getCoin(), coins) << "granted, not sold";
    EXPECT_TRUE(weapon("StickmanKnife")->isTakeOwn());
    EXPECT_TRUE(weapon("StickmanKnife")->isActive()) << "the last listed weapon ends active";
    EXPECT_FALSE(pack->isAvailableToBuy());

    // A name that is no weapon stops the offer and is skipped by the grant.
    auto* odd = dynamic_cast<WeaponsPackage*>(ShopItemPackagesPref::packageScript(1));
    ASSERT_TRUE(odd);
    // Replaces the list on the shared package object. The check walks it in order: while the axe
    // is missing it answers yes at once, and with the axe owned it reaches the unknown name and
    // answers no, whatever the state of the grenade.
    odd->weapons = {"stickmanaxe", "NoSuchWeapon", "StickmanGrenade"};
    EXPECT_TRUE(odd->isAvailableToBuy()) << "case does not matter; the axe is not owned";
    weapon("StickmanAxe")->buy(true);
    EXPECT_FALSE(odd->isAvailableToBuy());
    // The grant treats the unknown name differently: it steps over it and still gives the grenade
    // behind it.
    odd->buyPackage();
    EXPECT_TRUE(weapon("StickmanGrenade")->isTakeOwn());
}

TEST_F(Goods, ComboPackagesAddTheirCoinsAndItems) {
    struct Case {
        int id;
        int coins, health, superdamage, shield, freeze;
    };
    // Package 5 gives 4000 coins, 10 health and 15 super damage; package 8 gives no coins and 15
    // of each item. The zeros are checked as well, so a grant to the wrong item shows up.
    for (const Case& c : {Case{5, 4000, 10, 15, 0, 0}, Case{8, 0, 15, 15, 15, 15}}) {
        SCOPED_TRACE(c.id);
        auto* pack = dynamic_cast<CoinAndItemsPackage*>(ShopItemPackagesPref::packageScript(c.id));
        ASSERT_TRUE(pack);
        EXPECT_TRUE(pack->isAvailableToBuy());
        const int64_t coins = GamePref::getCoin();
        // Read again in each round, because what package 5 granted is still there when package 8
        // is bought.
        const int h = ItemPref::getHealthItem(), s = ItemPref::getSuperDamageItem(), sh = ItemPref::getShieldItem(),
                  f = ItemPref::getFreezeItem();
        pack->buyPackage();
        EXPECT_EQ(GamePref::getCoin(), coins + c.coins);
        EXPECT_EQ(ItemPref::getHealthItem(), h + c.health);
        EXPECT_EQ(ItemPref::getSuperDamageItem(), s + c.superdamage);
        EXPECT_EQ(ItemPref::getShieldItem(), sh + c.shield);
        EXPECT_EQ(ItemPref::getFreezeItem(), f + c.freeze);
    }
    EXPECT_EQ(ShopItemPackagesPref::packages()[8].title, "Combo Pack 4");
    EXPECT_TRUE(ShopItemPackagesPref::packages()[2].image());
}

TEST_F(Goods, SalesFromTheOfferServiceAreCheckedAndGoToOnePackageEach) {
    // Sales are dealt out at random, so the test asks which package was picked and does not rely
    // on a fixed one.
    engine::Random::seed(99u);
    // Called for its effect: the first use on a day clears old sales, and that has to happen
    // before the answers arrive.
    ShopPackageFunction::packagesInfo();
    auto onSale = [] {
        std::vector<int> ids;
        for (int i = 0; i < ShopPackageFunction::kPackages; ++i)
            if (ShopItemPackagesPref::packageScript(i)->isOnSale()) ids.push_back(i);
        return ids;
    };
    // -20 and 250 lie outside 0 to 100, and the last list has ten values for nine packages. The 70
    // in the first two is valid by itself but must not be applied either.
    for (const json& hostile :
         {json::parse("[70, -20]"), json::parse("[70, 250]"), json::parse("[1,2,3,4,5,6,7,8,9,10]")}) {
        SCOPED_TRACE(hostile.dump());
        ASSERT_TRUE(offers->answer("sale", hostile));
        EXPECT_TRUE(onSale().empty());
    }
    ASSERT_TRUE(offers->answer("sale", json::parse("[70, 0, 100]")));
    auto sold = onSale();
    ASSERT_EQ(sold.size(), 1u) << "0 and 100 are no sale";
    // The service sends the share of the price still to pay, the package keeps the reduction: 100
    // - 70 = 30.
    EXPECT_EQ(ShopItemPackagesPref::packageScript(sold[0])->sale(), 30);
    EXPECT_FALSE(ShopPackageFunction::todayOrder().hasNew());

    // Prices: one finite, non-negative value per package, or nothing changes.
    for (const json& hostile :
         {json::parse("[1, 2]"), json::parse("[1,2,3,4,5,6,7,8,-9]"), json::parse("[1,2,3,4,5,6,7,8,1e30]")}) {
        SCOPED_TRACE(hostile.dump());
        ASSERT_TRUE(offers->answer("shopPackageValue", hostile));
        EXPECT_EQ(ShopPackageFunction::packagesInfo()[8].oldPrice, 0.0f);
    }
    ASSERT_TRUE(offers->answer("shopPackageValue", json::parse("[1,2,3,4,5,6,7,8,10]")));
    EXPECT_EQ(ShopPackageFunction::packagesInfo()[8].oldPrice, 10.0f);
    EXPECT_EQ(ShopItemPackagesPref::packageScript(sold[0])->sale(), 30) << "the sale stays with the new prices";

    // The first use on a later day clears the sales.
    engine::Clock::setFixedNow(engine::Clock::ticksFromDate(2026, 3, 2, 9));
    // Drops the state in memory, so the next call counts as a first use, as after a restart.
    ShopPackageFunction::resetForTests();
    ShopPackageFunction::packagesInfo();
    EXPECT_TRUE(onSale().empty());
}

TEST_F(Goods, TheRemoveAdsOfferPaysOnceAndRemovesEveryButton) {
    // The ad-free state is also held in memory, where an earlier test could have left it set.
    RemoveAdsPref::resetForTests();
    auto makeButton = [&](const char* name) {
        return GameObject::create(name, canvas, true)->addComponent<RemoveAdsButtonController>();
    };
    RemoveAdsButtonController* a = makeButton("A");
    // Held as a reference because this button is expected to vanish; it can be tested after its
    // object is gone.
    engine::Ref<RemoveAdsButtonController> b(makeButton("B"));
    a->ButtonClicked();
    ASSERT_TRUE(a->Popup);
    // A plain pointer is enough here: it is last used before the frames in which the popup hides
    // and is destroyed.
    RemoveAdsPopupController* popup = a->Popup.get();
    EXPECT_EQ(popup->AddCoin, 3500);
    World::get().stepFrames(30);
    const int64_t coins = GamePref::getCoin();
    popup->BuyButton();
    popup->BuyButton(); // a second press while it closes
    // The coins and the ad-free state are granted at the press itself, before the popup has
    // hidden. Paying on the second press as well would give 7000.
    EXPECT_EQ(GamePref::getCoin(), coins + 3500);
    EXPECT_TRUE(RemoveAdsPref::IsAdRemoved());
    World::get().stepFrames(60);
    EXPECT_FALSE(b) << "every remove-ads button went";
    EXPECT_TRUE(engine::Scenes::findObjectsOfType<RemoveAdsPopupController>().empty()) << "hidden, then destroyed";

    engine::Ref<RemoveAdsButtonController> late(makeButton("Late"));
    World::get().stepFrames(1);
    EXPECT_FALSE(late) << "with the ad-free state on a new button removes itself";
}

TEST_F(Goods, AClosedRemoveAdsPopupIsMadeAgainOnTheNextPress) {
    RemoveAdsButtonController* button =
        GameObject::create("A", canvas, true)->addComponent<RemoveAdsButtonController>();
    button->ButtonClicked();
    ASSERT_TRUE(button->Popup);
    // A copy of its own, since button->Popup points to the new popup after the next press.
    engine::Ref<RemoveAdsPopupController> first = button->Popup;
    World::get().stepFrames(30);
    // Hides the popup without buying. The end of the hide animation destroys it, as it does after
    // a purchase.
    first->Popup->hide();
    World::get().stepFrames(60);
    EXPECT_FALSE(first);
    // The button has to notice that its old popup is gone; holding on to the dead one would leave
    // this press without effect.
    button->ButtonClicked();
    EXPECT_TRUE(button->Popup);
    EXPECT_FALSE(RemoveAdsPref::IsAdRemoved());
}

TEST_F(Goods, APackageRowShowsItsSaleAndItsPriceHandlerGoesWithIt) {
    ShopPackageFunction::packagesInfo()[5].setSale(30);
    const size_t before = ShopPackageFunction::onPriceChanged.listenerCount();
    GameObject* go = GameObject::create("Package5", canvas, true);
    // Inactive until the texts, the sale badge and the package id are in place. Activation then
    // registers the price handler and fills the row, with no frame needed before the checks.
    go->setActive(false);
    GameObject::create("Title", go, true)->addComponent<engine::Text>();
    GameObject* content = GameObject::create("Content", go, true);
    GameObject::create("Image", content, true)->addComponent<engine::Image>();
    GameObject* sale = GameObject::create("Sale", content, true);
    GameObject::create("Text", sale, true)->addComponent<engine::Text>();
    GameObject::create("Buy", go, true)->addComponent<engine::Text>();
    // The id has to be set before activation, because the row reads its title and sale by it.
    go->addComponent<ShopItemPackageController>()->packageID = 5;
    go->setActive(true);
    EXPECT_EQ(ShopPackageFunction::onPriceChanged.listenerCount(), before + 1);
    EXPECT_TRUE(sale->activeSelf());
    EXPECT_EQ(sale->findChild("Text")->getComponent<engine::Text>()->text, "30%");
    // The combo packages follow the weapon packages in the table, so index 5 carries the number 1.
    EXPECT_EQ(go->findChild("Title")->getComponent<engine::Text>()->text, "Combo Pack 1");
    EXPECT_EQ(go->findChild("Buy")->getComponent<engine::Text>()->text, "Get") << "no price from the offer service";

    ShopPackageFunction::packagesInfo()[5].setSale(100);
    // setSale changes only the data. The row redraws when the event is raised.
    ShopPackageFunction::onPriceChanged.raise();
    EXPECT_FALSE(sale->activeSelf()) << "100 is no sale";
    engine::destroy(go);
    World::get().stepFrames(1);
    // As with the coin rows, destroying the row must take its handler off the shared event, or a
    // later raise would reach a dead object.
    EXPECT_EQ(ShopPackageFunction::onPriceChanged.listenerCount(), before);
}

} // namespace
