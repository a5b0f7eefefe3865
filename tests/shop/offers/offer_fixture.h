#pragma once
// The offers' common test ground: an empty in-memory store on a fixed day, a reference canvas
// for the popups, short stand-in videos with a chosen outcome, and item packages whose sale and
// grant the test sets.
#include "support/game_setup.h"

#include "foundation/ads/show_admob.h"
#include "foundation/facade/global_function.h"
#include "platform/assets/resources.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/core/project_settings.h"
#include "platform/services/ads_stand_in.h"
#include "platform/store/preference_store.h"
#include "shop/shop_item_packages_pref.h"
#include "shop/shop_package_interface.h"
#include "wallet/shop_armor_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace offertest {

/// A package asset whose availability and sale the test sets; counts its grants.
class FakePackage : public ShopPackageInterface {
public:
    int saleValue = 0;
    bool available = true;
    int bought = 0;
    int sale() override { return saleValue; }
    bool isAvailableToBuy() override { return available; }
    void buyPackage() override { ++bought; }
};

class OfferTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        engine::World::get().reset();
        engine::PreferenceStore::close(); // in memory, empty
        ASSERT_TRUE(engine::ProjectSettings::loadText(
            R"({"services": {"ads": {"appId": "app", "interstitialUnit": "inter", "rewardedVideoUnit": "video"}},
                "secrets": {"balanceCipherKey": "0123456789abcdef"}})"));
        GlobalFunction::resetForTests();
        engine::Clock::setFixedNow(engine::Clock::ticksFromDate(2026, 12, 27, 15));
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Clock::useRealClock();
        engine::ProjectSettings::loadText("{}");
        GlobalFunction::resetForTests();
        engine::Resources::clearCache();
    }

    /// Rewarded videos that end with `outcome` after a short wait (call before asking for one).
    void videosEnd(engine::services::AdsStandIn::Outcome outcome) {
        auto ads = std::make_unique<engine::services::AdsStandIn>();
        ads->setLoadSeconds(0.1);
        ads->setVideoSeconds(0.2);
        ads->setOutcome(outcome);
        engine::services::setAds(std::move(ads));
        engine::GameObject::create("Ads")->addComponent<ShowAdmob>();
        wait(0.3f); // the first video loads
    }
    static void wait(float seconds) { engine::World::get().stepSeconds(seconds, 0.05f); }

    /// Package `id` of the catalogue gets an asset with this sale.
    static FakePackage* packageOnSale(int id, int sale, bool available = true) {
        auto asset = std::make_unique<FakePackage>();
        asset->saleValue = sale;
        asset->available = available;
        FakePackage* added = asset.get();
        engine::Resources::add<ShopPackageInterface>("script_" + ShopItemPackagesPref::packages()[id].resourceName,
                                                     std::unique_ptr<ShopPackageInterface>(asset.release()));
        ShopItemPackagesPref::resetForTests(); // rows that already loaded the authored asset load again
        return added;
    }

    /// Every character owned (or none), as bought now.
    static void ownAllCharacters() {
        for (ShopArmorList::Armor& a : ShopArmorList::armors()) a.pref().buy();
    }

    engine::GameObject* canvas = nullptr;
};

} // namespace offertest
