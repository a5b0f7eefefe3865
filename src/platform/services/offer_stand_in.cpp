/*
 * Answers offer hooks from a JSON object loaded once in the constructor. request() stores the
 * callback under its hook and, if the file has an answer, schedules a delivery through answer(),
 * which looks the callback up again at that moment. answers_ stays an empty object when the file
 * is unset, missing or malformed.
 */
#include "platform/services/offer_stand_in.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/service_scheduler.h"

#include <filesystem>
#include <fstream>

namespace engine::services {

OfferStandIn::OfferStandIn() {
    const std::string name = ProjectSettings::getString("services.offers.file", "");
    if (name.empty()) return;
    std::filesystem::path file = Application::dataDirectory() / name;
    if (!std::filesystem::is_regular_file(file)) file = Application::assetsDirectory() / name;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::warning("Offer file not found: " + name + "; no offers will come");
        return;
    }
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Log::error("Offer file " + file.string() + " does not hold a JSON object; no offers will come");
        return;
    }
    answers_ = std::move(doc);
}

// The scheduled deliveries capture this, so they are cancelled before the members go.
OfferStandIn::~OfferStandIn() { ServiceScheduler::cancel(this); }

void OfferStandIn::request(const std::string& hook, Answer answer) {
    hooks_[hook] = std::move(answer);
    // A registration that replaces one still waiting for its answer shares that answer.
    if (!answers_.contains(hook) || !scheduled_.insert(hook).second) return;
    ServiceScheduler::after(this, 0.0, [this, hook] {
        // Erased before the callback runs, so a callback that registers the hook again gets a new
        // delivery scheduled.
        scheduled_.erase(hook);
        auto it = answers_.find(hook);
        if (it != answers_.end()) this->answer(hook, *it);
    });
}

bool OfferStandIn::answer(const std::string& hook, const nlohmann::json& value) {
    auto it = hooks_.find(hook);
    if (it == hooks_.end() || !it->second) return false;
    Answer callback = it->second; // the callback may register the hook again
    callback(value);
    return true;
}

} // namespace engine::services
