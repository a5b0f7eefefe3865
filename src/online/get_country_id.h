#pragma once
// The player's country lookup. `getCountryID` is the online service's entry and learns nothing
// here (no caller reaches the lookup services). The table of four IP-to-country services with
// the extractor of each, and the one-shot web reader, are kept for a service that uses them;
// their hosts are settings ("services.countryLookup.host0" .. "host3"), empty by default.
#include "platform/core/routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class GetCountryID {
public:
    GetCountryID() = delete;

    struct IPTracerAsset {
        std::string url;
        /// The reply text to the code found in it (empty when none).
        std::function<std::string(const std::string&)> condition;
    };

    /// Would answer a two-letter country code through `onCompleted`; does nothing.
    static void getCountryID(std::function<void(std::string)> onCompleted);
    /// The four lookup services, built once for the run.
    static const std::vector<IPTracerAsset>& tracers();
    /// The first match of `pattern` (literal text around one lazy "(.*?)" group) in `reply`, its group 1 trimmed of spaces, colons, double
    /// quotes and commas at both ends; empty when nothing matches.
    static std::string extract(const std::string& reply, const std::string& pattern);
    /// One GET of `url`: `onComplete` gets the code `condition` finds in a non-empty reply, or
    /// none (empty reply, network error, nothing found). No retry, no time-out of its own.
    static engine::Routine readWebsiteData(std::string url, std::function<std::string(const std::string&)> condition,
                                           std::function<void(std::optional<std::string>)> onComplete);
};
