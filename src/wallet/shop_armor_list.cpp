/*
 * Holds the character table, decides which characters are owned and picks the one in use. The
 * table is loaded on first use from the stored JSON, or from the built-in rows when that is
 * unusable, and is then kept in memory while prices are requested from the offer service. Accepted
 * prices are written into the kept table and saved. Purchase instants and ad counts live under
 * separate keys per character, so replacing the table does not touch them. The selection and the
 * price list refer to characters by position, which makes row order part of the stored data.
 */
#include "wallet/shop_armor_list.h"

#include "foundation/language/game_language.h"
#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <exception>
#include <limits>

using engine::Log;
using engine::PreferenceStore;
using nlohmann::json;

namespace {

// 365 days of 86,400 seconds.
constexpr float kYearSeconds = 31536000.0f;
// Larger than anything getUsedTime() returns, kClockBeforePurchase included, so a character with
// this expiry always counts as owned.
constexpr float kNeverExpires = std::numeric_limits<float>::max();
// 2^63 seconds: a purchase "in the future" reads as not owned.
constexpr float kClockBeforePurchase = 9.223372e18f;

/// A resource name from the table, refused (logged) when the resources would not take it.
bool safeResourceName(const std::string& name, const char* what) {
    if (engine::Resources::isSafeName(name)) return true;
    Log::error(std::string("Character ") + what + " \"" + name + "\" is not a valid resource name; nothing is loaded");
    return false;
}

// A missing field keeps the default of the record. The caller must already have checked that j is
// an object.
template <class T>
void readField(const json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it != j.end()) it->get_to(out);
}

} // namespace

// ---- ArmorPref ----------------------------------------------------------------------------

void ShopArmorList::ArmorPref::buy() {
    // Ownership is just this instant in milliseconds, as decimal text; buying again overwrites it
    // and starts a new period.
    PreferenceStore::setString(key, std::to_string(engine::Clock::nowMilliseconds()));
    PreferenceStore::save();
}

float ShopArmorList::ArmorPref::getUsedTime() const {
    const std::int64_t now = engine::Clock::nowMilliseconds();
    // The default of -1 makes an unbought character look bought just before the clock's zero. With
    // the clock at 1,700,000,000,000 ms the elapsed time is about 1.7 billion seconds, far beyond
    // a year, so it reads as expired.
    const std::string text = PreferenceStore::getString(key, "-1");
    std::int64_t stored = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stored);
    // The whole text must be a number. For "12x" from_chars succeeds but stops at the x, and the
    // end test rejects it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        Log::warning("Purchase instant under \"" + key +
                     "\" is not a decimal number; the character counts as never bought");
        // Needed because a partial match such as "12x" has already put 12 into stored.
        stored = -1;
    }
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(now, stored, &elapsed) || elapsed < 0) return kClockBeforePurchase;
    // A float holds elapsed times near one year only to about two seconds, so the moment of expiry
    // is that coarse.
    return static_cast<float>(elapsed) / 1000.0f;
}

int ShopArmorList::ArmorPref::getAds() const { return PreferenceStore::getInt(key + "_ads", 0); }

void ShopArmorList::ArmorPref::addAds(int add) {
    int total = 0;
    // On overflow the count stays at the limit in the direction of add instead of wrapping round.
    // Unlike the balances, it has no floor at 0.
    if (__builtin_add_overflow(getAds(), add, &total))
        total = add > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    PreferenceStore::setInt(key + "_ads", total);
    PreferenceStore::save();
}

// ---- Armor --------------------------------------------------------------------------------

ShopArmorList::ArmorPref& ShopArmorList::Armor::pref() {
    // Created on first use, from the ID held at that moment: "santa" gives the key "santapref",
    // and its ad count goes under "santapref_ads". Changing an ID in the table would therefore
    // lose sight of an earlier purchase.
    if (!_pref) _pref.emplace(ID + "pref");
    return *_pref;
}

// Ten days after a purchase 864,000 is below 31,536,000, so the character is owned; at exactly the
// expiry time it no longer is.
bool ShopArmorList::Armor::isHasBought() { return pref().getUsedTime() < expiryTime; }

engine::Ref<engine::Sprite> ShopArmorList::Armor::getImage() const {
    if (!safeResourceName(resourcesImage, "image")) return {};
    return engine::Resources::load<engine::Sprite>(resourcesImage);
}

engine::Ref<engine::GameObject> ShopArmorList::Armor::getAnimationImage() const {
    if (!safeResourceName(animationImage, "preview")) return {};
    return engine::Resources::load<engine::GameObject>(animationImage);
}

engine::Ref<engine::GameObject> ShopArmorList::Armor::prefab() const {
    const std::string name = getPrefabResourcesName();
    if (!safeResourceName(name, "template")) return {};
    return engine::Resources::load<engine::GameObject>(name);
}

// Only the descriptive fields are written. The purchase record stays under its own preference
// keys.
void to_json(json& j, const ShopArmorList::Armor& v) {
    j = json{{"index", v.index},
             {"ID", v.ID},
             {"name", v.name},
             {"resourcesImage", v.resourcesImage},
             {"animationImage", v.animationImage},
             {"SkillDescription", v.SkillDescription},
             {"boostHealth", v.boostHealth},
             {"expiryTime", v.expiryTime},
             {"price", v.price},
             {"DiamondPrice", v.DiamondPrice},
             {"video", v.video}};
}

void from_json(const json& j, ShopArmorList::Armor& v) {
    // The exception ends the conversion of the whole list, and getArmorsInformation() catches it
    // and falls back to the built-in table.
    if (!j.is_object()) throw json::type_error::create(302, "a character record must be a JSON object", &j);
    readField(j, "index", v.index);
    readField(j, "ID", v.ID);
    readField(j, "name", v.name);
    readField(j, "resourcesImage", v.resourcesImage);
    readField(j, "animationImage", v.animationImage);
    readField(j, "SkillDescription", v.SkillDescription);
    readField(j, "boostHealth", v.boostHealth);
    readField(j, "expiryTime", v.expiryTime);
    readField(j, "price", v.price);
    readField(j, "DiamondPrice", v.DiamondPrice);
    readField(j, "video", v.video);
}

// ---- The table ----------------------------------------------------------------------------

std::vector<ShopArmorList::Armor> ShopArmorList::builtInArmors() {
    struct Row {
        const char* id;
        const char* stem;
        const char* animation;
        float boost;
        int video, price, diamonds;
    };
    // A row's position becomes its index, its saved selection number and its place in the price
    // list, so inserting or moving rows changes what stored selections mean. The numbers are
    // boost, videos, coin price and diamond price: "cowboy" has 30, 40, 40000 and 0.
    static constexpr Row rows[] = {
        {"none", "Normal", "Normal Animation Image", 0, 0, 0, 0},
        {"santa", "Santa", "Santa Animation Image", 10, 0, 7500, 0},
        {"xcap", "XCap", "X-cap Animation Image", 12, 20, 9000, 0},
        {"witch", "Witch", "Witch Animation Image", 15, 0, 0, 500},
        {"chevalier", "Chevalier", "Chevalier Animation Image", 20, 0, 30000, 0},
        {"cowboy", "Cowboy", "Cowboy Animation Image", 30, 40, 40000, 0},
        {"viking", "Viking", "Viking Animation Image", 40, 0, 80000, 0},
        {"zombie", "Zombie", "Zombie Animation Image", 50, 0, 0, 1200},
        {"spiderman", "Spiderman", "Spiderman Animation Image", 60, 120, 130000, 0},
        {"ironman", "Ironman", "Ironman Animation Image", 70, 0, 190000, 0},
        {"hulk", "Hulk", "Hulk Animation Image", 80, 0, 200000, 0},
    };
    std::vector<Armor> table;
    table.reserve(std::size(rows));
    for (const Row& r : rows) {
        Armor a;
        // The size before the push is this row's position: 0 for "none", 1 for "santa".
        a.index = static_cast<int>(table.size());
        a.ID = r.id;
        // The stem builds the language keys and the id builds the image name: "santa" yields
        // "CharacterSantaName" and "armor_santa_image".
        a.name = GameLanguage::getText(std::string("Character") + r.stem + "Name");
        a.resourcesImage = std::string("armor_") + r.id + "_image";
        a.animationImage = r.animation;
        a.SkillDescription = GameLanguage::getText(std::string("Character") + r.stem + "Skill");
        a.boostHealth = r.boost;
        // The first row never expires, which gives getCurrentArmor() an owned character to fall
        // back on.
        a.expiryTime = a.index == 0 ? kNeverExpires : kYearSeconds;
        a.price = r.price;
        a.DiamondPrice = r.diamonds;
        a.video = r.video;
        table.push_back(std::move(a));
    }
    return table;
}

std::vector<ShopArmorList::Armor> ShopArmorList::getArmorsInformation() {
    const std::string stored = PreferenceStore::getString(armorsInformationKey, "");
    // Nothing stored yet is the normal first run, so no message is logged.
    if (stored.empty()) return builtInArmors();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const json doc = json::parse(stored, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        Log::error("Stored \"" + armorsInformationKey +
                   "\" is not a JSON list of characters; using the built-in table");
        return builtInArmors();
    }
    std::vector<Armor> table;
    try {
        table = doc.get<std::vector<Armor>>();
    } catch (const std::exception& e) {
        Log::error("Stored \"" + armorsInformationKey + "\" holds a malformed character (" + e.what() +
                   "); using the built-in table");
        return builtInArmors();
    }
    // The built-in table has 11 rows, so a stored list of 10 or fewer is taken as incomplete and
    // replaced as a whole.
    if (table.size() <= 10) {
        Log::warning("Stored \"" + armorsInformationKey + "\" has only " + std::to_string(table.size()) +
                     " characters; using the built-in table");
        return builtInArmors();
    }
    return table;
}

void ShopArmorList::updateArmorsInformation(const std::vector<Armor>& list) {
    // The same bound as in getArmorsInformation(), so a list that would be refused on loading for
    // its size is not saved.
    if (list.size() <= 10) return;
    PreferenceStore::setString(armorsInformationKey, json(list).dump());
    PreferenceStore::save();
}

std::vector<ShopArmorList::Armor>& ShopArmorList::armors() {
    if (!_armors) {
        // The table must be set before prices are requested: applyPrices() calls armors() again,
        // and an answer given during the request would otherwise start a second load.
        _armors = getArmorsInformation();
        GlobalCoinFunction::requestShopArmorValue(
            [](std::vector<GlobalCoinFunction::ArmorInformation> list) { applyPrices(list); });
    }
    return *_armors;
}

void ShopArmorList::applyPrices(const std::vector<GlobalCoinFunction::ArmorInformation>& list) {
    std::vector<Armor>& table = armors();
    // Entries are taken by position, so a short list would price the wrong characters and a
    // negative price would pay the player; either keeps the table as it is.
    if (list.size() + 1 < table.size()) {
        // The first row takes no price, so 11 rows need at least 10 entries; entries beyond that
        // are ignored.
        Log::error("Character price list has " + std::to_string(list.size()) + " entries for " +
                   std::to_string(table.size() - 1) + " characters; prices unchanged");
        return;
    }
    // All the entries in use are checked before the first one is written, so a bad value near the
    // end cannot leave the table half repriced.
    for (size_t r = 1; r < table.size(); ++r) {
        const auto& e = list[r - 1];
        if (e.Coin < 0 || e.DiamondPrice < 0 || e.VideoView < 0) {
            Log::error("Character price list holds a negative value (entry " + std::to_string(r - 1) +
                       "); prices unchanged");
            return;
        }
    }
    for (size_t r = 1; r < table.size(); ++r) {
        const auto& e = list[r - 1];
        // Entry 0 prices row 1, entry 1 prices row 2, and so on. The rows are changed in place, so
        // references to them stay valid.
        table[r].price = e.Coin;
        table[r].video = e.VideoView;
        table[r].DiamondPrice = e.DiamondPrice;
    }
    // Saved so that the next load starts from these prices even if no answer comes.
    updateArmorsInformation(table);
}

ShopArmorList::Armor& ShopArmorList::getCurrentArmor() {
    std::vector<Armor>& table = armors();
    const int p = PreferenceStore::getInt(currentArmorKey, 0);
    // Row 0 needs no ownership check; a position outside the table, perhaps saved with a longer
    // one, also leads to it.
    if (p <= 0 || p >= static_cast<int>(table.size())) return table[0];
    if (table[static_cast<size_t>(p)].isHasBought()) return table[static_cast<size_t>(p)];
    // The chosen character has expired, so the owned one with the highest coin price stands in,
    // the later row winning a tie. With built-in prices, owning "santa" (7500) and "witch" (0
    // coins, sold for diamonds) gives "santa". The stored selection is left as it is.
    size_t best = 0;
    for (size_t r = 1; r < table.size(); ++r)
        if (table[r].isHasBought() && table[r].price >= table[best].price) best = r;
    return table[best];
}

void ShopArmorList::setCurrentArmor(int ID) {
    // ID is the row position, not the text ID of a character. It is stored unchecked because
    // getCurrentArmor() tests range and ownership on reading.
    PreferenceStore::setInt(currentArmorKey, ID);
    PreferenceStore::save();
}

int ShopArmorList::GetNextUseArmor() {
    // A running trial takes precedence over the stored choice. Neither result is checked for
    // ownership or range here, unlike in getCurrentArmor().
    if (inTrial && TrialWeaponID >= 0) return TrialWeaponID;
    return PreferenceStore::getInt(currentArmorKey, 0);
}

void ShopArmorList::setWeaponTrial(int weaponID) {
    TrialWeaponID = weaponID;
    // A negative number ends a trial, so inTrial is set only together with a usable id.
    inTrial = weaponID >= 0;
}

void ShopArmorList::UpdateWeaponTrial() {
    // A trial is wound down in two calls. After setWeaponTrial(4), the first call ends the trial
    // but leaves TrialWeaponID at 4, and the second sets it to -1.
    if (inTrial) inTrial = false;
    else TrialWeaponID = -1;
}

void ShopArmorList::resetForTests() {
    // This destroys the table, so references obtained from armors() or getCurrentArmor() must not
    // be used afterwards. The next armors() call loads it again and asks for prices again.
    _armors.reset();
    TrialWeaponID = -1;
    inTrial = false;
}
