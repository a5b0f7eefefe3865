/*
 * Keeps the player's name, country code and random identifier. The name is read from the
 * preference store on every call, while the other two are cached in static members that are filled
 * from the store when first needed. Both caches have to be cleared before a changed store value is
 * seen.
 */
#include "online/f_on_username.h"

#include "online/get_country_id.h"
#include "platform/core/random.h"
#include "platform/store/preference_store.h"

#include <algorithm>
#include <cctype>

namespace {

std::string trimmed(const std::string& s) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto b = std::find_if_not(s.begin(), s.end(), space);
    // base() points one past the last non-space character: for " us " the range runs from index 1
    // to 3. Blank text puts b at the end and e at the beginning, so the comparison below prevents
    // a reversed range.
    auto e = std::find_if_not(s.rbegin(), s.rend(), space).base();
    return b < e ? std::string(b, e) : std::string();
}

/// A two-letter code trimmed and in capitals; empty for anything else.
std::string normalisedCode(const std::string& code) {
    std::string clean = trimmed(code);
    if (clean.size() != 2) return {};
    std::transform(clean.begin(), clean.end(), clean.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return clean;
}

} // namespace

std::string FOnUsername::getUsername() { return engine::PreferenceStore::getString(usernameKey, ""); }

std::string FOnUsername::shownName() {
    std::string name = getUsername();
    return name.empty() ? "You" : name;
}

void FOnUsername::setUsername(const std::string& name) {
    engine::PreferenceStore::setString(usernameKey, name);
    engine::PreferenceStore::save();
}

std::string FOnUsername::countryID() {
    // A code stored by an older version may carry spaces or lower case.
    if (trimmed(_countryID).empty()) _countryID = normalisedCode(engine::PreferenceStore::getString(countryIDKey, ""));
    if (_countryID.empty()) {
        // Uses only static members and captures nothing, so it can be called after this function
        // has returned. An unusable code is dropped without touching the cache.
        static const auto onCode = [](std::string code) {
            std::string clean = normalisedCode(code);
            if (clean.empty()) return;
            _countryID = clean;
            // Reaches storage with the next save of any key.
            engine::PreferenceStore::setString(countryIDKey, clean);
        };
        GetCountryID::getCountryID(onCode);
    }
    return _countryID;
}

std::string FOnUsername::randomUserID() {
    if (!_randomUserID && engine::PreferenceStore::hasKey(usernameKey + "ID"))
        _randomUserID = engine::PreferenceStore::getString(usernameKey + "ID", "");
    // An identifier stored as empty text is treated like a missing one and replaced.
    if (!_randomUserID || _randomUserID->empty()) {
        static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string id;
        // The alphabet has 36 characters, at indexes 0 to 35, so the bound must change along with
        // it.
        for (int i = 0; i < 12; ++i) id += kAlphabet[engine::Random::range(0, 36)];
        _randomUserID = id;
        engine::PreferenceStore::setString(usernameKey + "ID", id);
        engine::PreferenceStore::save();
    }
    return *_randomUserID;
}
