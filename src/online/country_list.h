#pragma once
// The built-in table of countries: a two-letter code (as the online service and the player's
// profile carry it) turned into a country with a flag. Flags are the sprites of the resource
// folder "Country flag", named by code.
#include "platform/assets/sprite.h"
#include "platform/core/ref.h"

#include <string>
#include <string_view>
#include <vector>

class CountryList {
public:
    CountryList() = delete;

    static constexpr const char* kFlagFolder = "Country flag";
    /// Shown for a country whose flag sprite is missing.
    static constexpr const char* kFallbackFlag = "US";

    struct CountryInfo {
        std::string name; // English short name
        std::string ID;   // ISO 3166-1 alpha-2, capitals

        /// The flag named by `ID` ignoring case; the "US" flag when there is none (null only
        /// when that is missing too, logged).
        engine::Ref<engine::Sprite> getFlag() const;
    };

    /// The 249 rows, built once for the run.
    static const std::vector<CountryInfo>& countries();
    /// The row of `countryCode` ignoring case; null for an empty or unknown code.
    static const CountryInfo* getCountryByCode(std::string_view countryCode);
};
