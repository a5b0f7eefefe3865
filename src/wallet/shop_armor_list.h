#pragma once
// The catalogue of the 11 characters a fighter can wear: their fixed table positions (stored,
// passed to the trial scene, sent by the opponent search, naming avatar resources), shop texts
// and images, shown health bonus and prices; which are owned, which is equipped, and which is
// lent for one game after a video.
//
// A bought character is owned for its row's expiry time (365 days) from its stored purchase
// instant; row 0 never expires. A clock set back before the instant reads as not owned until
// it passes the instant again. The equipped position is stored without an ownership check; an
// equipped row that is no longer owned reads as the dearest row still owned, without a write.
//
// A replacement table stored under "ArmorsInformation" (more than 10 rows) is used as it is.
// Its ids become store keys (safe: the store binds every key) and, with the image fields,
// resource names: a name the resources refuse ("..", absolute, backslash) loads nothing.
//
// Main thread only; the table is built once per run (resetForTests forgets it).
#include "platform/core/ref.h"
#include "platform/core/static_resets.h"
#include "wallet/global_coin_function.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

class ShopArmorList {
public:
    ShopArmorList() = delete;

    /// The stored ownership of one character: the purchase instant under `key` (decimal text of
    /// the local clock's milliseconds since year 1; missing = never bought) and the rewarded
    /// videos watched towards it under `key` + "_ads".
    class ArmorPref {
    public:
        explicit ArmorPref(std::string key) : key(std::move(key)) {}
        std::string key;

        /// Stores now as the purchase instant and saves.
        void buy();
        /// Seconds since the purchase; 2^63 when the clock reads before the stored instant.
        /// Text that is not a decimal number counts as never bought (logged).
        float getUsedTime() const;
        int getAds() const;
        void addAds(int add);
    };

    /// One character; a plain record, stored by field name in a replacement table.
    struct Armor {
        int index = 0;
        std::string ID;
        std::string name;
        std::string resourcesImage;
        std::string animationImage;
        std::string SkillDescription;
        float boostHealth = 0.0f; // shown in the shop as 100 + bonus
        float expiryTime = 0.0f;  // seconds a purchase stays owned
        int price = 0;            // coins; 0 = not sold for coins
        int DiamondPrice = 0;     // 0 = not sold for diamonds
        int video = 0;            // rewarded videos that unlock it; 0 = not offered for videos

        /// The ownership record, keyed `ID` + "pref", made on first use.
        ArmorPref& pref();
        /// Owned: less than expiryTime seconds since the purchase.
        bool isHasBought();
        engine::Ref<engine::Sprite> getImage() const;
        engine::Ref<engine::GameObject> getAnimationImage() const;
        std::string getPrefabResourcesName() const { return "Stickman_" + ID; }
        /// The character's fighter template; none when missing or its name is refused.
        engine::Ref<engine::GameObject> prefab() const;

        std::optional<ArmorPref> _pref;
    };

    static inline const std::string currentArmorKey = "currentArmor";
    static inline const std::string armorsInformationKey = "ArmorsInformation";
    /// Table position of the one-game trial character; -1 = none.
    static inline int TrialWeaponID = -1;
    /// From a trial's grant until the next game start.
    static inline bool inTrial = false;

    /// The table of the run, built on first use; that first use also registers the price update
    /// with the outside offer service.
    static std::vector<Armor>& armors();
    /// The stored replacement when it parses to more than 10 rows, else the built-in rows.
    static std::vector<Armor> getArmorsInformation();
    /// Stores `list` as the replacement table, only when it has more than 10 rows.
    static void updateArmorsInformation(const std::vector<Armor>& list);

    static Armor& getCurrentArmor();
    static void setCurrentArmor(int ID);
    /// The trial character while a trial is pending, else the stored position.
    static int GetNextUseArmor();
    static void setWeaponTrial(int weaponID);
    static int getWeaponTrial() { return TrialWeaponID; }
    /// At each creation of an endless or two-player game: the first consumes a pending trial,
    /// the next clears it.
    static void UpdateWeaponTrial();

    /// Forgets the table and the trial (tests).
    static void resetForTests();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetForTests);

private:
    static std::vector<Armor> builtInArmors();
    /// The outside service's new prices, one entry per row after the first.
    static void applyPrices(const std::vector<GlobalCoinFunction::ArmorInformation>& list);
    static inline std::optional<std::vector<Armor>> _armors;
};

void to_json(nlohmann::json& j, const ShopArmorList::Armor& v);
/// Missing fields keep their defaults; a field of the wrong type throws nlohmann::json::exception.
void from_json(const nlohmann::json& j, ShopArmorList::Armor& v);
