/*
 * Gets a country out of the text that web lookup services reply with. The tracers table pairs each
 * address with a function that runs extract on a reply with that row's pattern. readWebsiteData
 * takes an address and such a function, fetches the page and reports the extracted value, or
 * nothing.
 */
#include "online/get_country_id.h"

#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/web/request.h"

#include <algorithm>
#include <cctype>
#include <string_view>

void GetCountryID::getCountryID(std::function<void(std::string)>) {}

std::string GetCountryID::extract(const std::string& reply, const std::string& pattern) {
    // Every extractor has the form <literal>(.*?)<literal>: the leftmost start whose end text
    // follows, with the shortest group between.
    static constexpr std::string_view kGroup = "(.*?)";
    // Only the group is special; the text around it is compared literally, so a dot in a pattern
    // matches just a dot.
    const size_t at = pattern.find(kGroup);
    if (at == std::string::npos) {
        engine::Log::error("Country lookup pattern \"" + pattern + "\" has no (.*?) group");
        return {};
    }
    // For the pattern "countryCode"(.*?), and the reply {"countryCode":"US","x":1} the prefix is
    // "countryCode" with its quotes and the suffix is a comma. The group is then :"US" and
    // stripping its ends leaves US.
    const std::string prefix = pattern.substr(0, at), suffix = pattern.substr(at + kGroup.size());
    std::string group;
    for (size_t start = reply.find(prefix); start != std::string::npos; start = reply.find(prefix, start + 1)) {
        const size_t from = start + prefix.size();
        const size_t end = reply.find(suffix, from);
        if (end == std::string::npos) continue;
        group = reply.substr(from, end - from);
        break;
    }
    const auto strip = [](char c) { return c == ' ' || c == ':' || c == '"' || c == ','; };
    auto b = std::find_if_not(group.begin(), group.end(), strip);
    auto e = std::find_if_not(group.rbegin(), group.rend(), strip).base();
    return b < e ? std::string(b, e) : std::string();
}

const std::vector<GetCountryID::IPTracerAsset>& GetCountryID::tracers() {
    // Built on the first call and then kept, so host settings changed later have no effect.
    static const std::vector<IPTracerAsset> table = [] {
        struct Row {
            const char* path;
            const char* pattern;
        };
        const Row rows[] = {{"/json/", "\"country\"(.*?),"},
                            {"/json/", "\"countryCode\"(.*?),"},
                            {"/json/", "\"countryCode\"(.*?),"},
                            {"/track-ip-api.php", "Your Country Code: <b>(.*?)</b>"}};
        std::vector<IPTracerAsset> out;
        int k = 0;
        for (const Row& row : rows) {
            // The keys are numbered 0 to 3 in row order, so moving a row pairs its path and
            // pattern with another host.
            const std::string host = engine::ProjectSettings::getString(
                "services.countryLookup.host" + std::to_string(k++), "");
            std::string pattern = row.pattern;
            // A host that is not set gives an empty address instead of a bare path such as /json/.
            out.push_back({host.empty() ? std::string() : host + row.path,
                           [pattern](const std::string& reply) { return extract(reply, pattern); }});
        }
        return out;
    }();
    return table;
}

// The parameters are taken by value because the coroutine still uses them after it resumes;
// references to the caller's temporaries could be gone by then.
engine::Routine GetCountryID::readWebsiteData(std::string url, std::function<std::string(const std::string&)> condition,
                                              std::function<void(std::optional<std::string>)> onComplete) {
    auto request = engine::web::get(std::move(url), 0.0);
    co_await request->wait();
    std::optional<std::string> answer;
    // Must not be used after the request is reset below; answer holds text of its own.
    const std::string& reply = request->reply().text;
    if (!reply.empty() && condition) {
        std::string value = condition(reply);
        // This is also true for an empty string, so a pattern that found nothing gives no answer
        // rather than an empty one.
        const bool blank = std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); });
        if (!blank) answer = std::move(value);
    }
    request.reset(); // the request goes before the answer is handed on
    // Runs in the failing cases too, with an empty optional, so the caller learns that the attempt
    // is over.
    if (onComplete) onComplete(std::move(answer));
}
