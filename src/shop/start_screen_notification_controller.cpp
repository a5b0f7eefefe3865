/*
 * Chooses the next offer for the start screen from a stored order of entry numbers.
 * ShowNotification reads the queue through GetNotificationQueue, asks the table entries for their
 * counts and runs the action of the first that has something to offer. Reading the queue also
 * registers for new ones, which arrive in SetNotificationQueue and take effect at the next read.
 * The position in the queue is kept in count for the run only, while the queue itself is saved in
 * the preferences.
 */
#include "shop/start_screen_notification_controller.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/store/preference_store.h"
#include "shop/buy_armor_notification_controller.h"
#include "shop/character_free_trial_controller.h"
#include "shop/duplicate_coin_notification_controller.h"
#include "shop/free_video_benefit_controller.h"
#include "shop/sale_popup_controller.h"

#include <nlohmann/json.hpp>

namespace {
const std::vector<int> kDefaultQueue = {0, 1, 2, 3, 4, 5};

/// The numbers of a {"value":[...]} record when every one is an entry number.
bool parseQueue(const std::string& text, std::vector<int>& out) {
    // With exceptions switched off, malformed text gives a discarded value, which fails the
    // is_object test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("value") || !j["value"].is_array()) return false;
    std::vector<int> numbers;
    for (const nlohmann::json& v : j["value"]) {
        if (!v.is_number_integer()) return false;
        const long long n = v.get<long long>();
        if (n < 0 || n >= StartScreenNotificationController::kEntries) return false;
        numbers.push_back(static_cast<int>(n));
    }
    // The result is written only after the whole array has passed, so a failed parse leaves the
    // caller's vector untouched.
    out = std::move(numbers);
    return true;
}
} // namespace

int StartScreenNotificationController::NotificationInfo::getCount() const {
    return engine::PreferenceStore::getInt(NotificationPrefKey, 0);
}

void StartScreenNotificationController::NotificationInfo::setCount(int value) const {
    engine::PreferenceStore::setInt(NotificationPrefKey, value);
}

const std::array<StartScreenNotificationController::NotificationInfo, StartScreenNotificationController::kEntries>&
StartScreenNotificationController::Notifications() {
    // A row's place in this table is its entry number, which stored and received queues refer to.
    // Moving a row would change what those queues mean, so new rows belong at the end, together
    // with a higher kEntries.
    static const std::array<NotificationInfo, kEntries> table = {{
        {"N_SP", [](int) { SalePopupController::showSalePopup(false); },
         [] { return SalePopupController::isHasSale() ? 1 : 0; }},
        {"N_RA", {}, [] { return RemoveAdsPref::IsAdRemoved() ? 0 : 1; }},
        {"N_BC", {}, [] { return BuyArmorNotificationController::GetNotificationLength(); }},
        {"N_FP", [](int) { FreeVideoBenefitController::ShowNotification(); },
         [] { return FreeVideoBenefitController::isAvailable() ? 1 : 0; }},
        {"N_NC", {}, [] { return CharacterFreeTrialController::getNotificationCount(); }},
        {"N_DC", [](int) { DuplicateCoinNotificationController::ShowNotification(); },
         [] { return DuplicateCoinNotificationController::isNotificationAvailable() ? 1 : 0; }},
    }};
    return table;
}

void StartScreenNotificationController::InitNotification() {
    if (initialized) return;
    // Set before the request, so InitNotification does not register twice even if it is entered
    // again during the call.
    initialized = true;
    GlobalFunction::requestStartScreenNotificationQueue([](std::vector<int> queue) { SetNotificationQueue(queue); });
}

std::vector<int> StartScreenNotificationController::GetNotificationQueue() {
    InitNotification();
    // An absent record is normal and gives the default silently; an unreadable one is logged
    // below.
    if (!engine::PreferenceStore::hasKey(queueKey())) return kDefaultQueue;
    const std::string text = engine::PreferenceStore::getString(queueKey(), "");
    std::vector<int> queue;
    if (parseQueue(text, queue)) return queue;
    engine::Log::warning("The stored offer queue \"" + text +
                         "\" is not a queue of offer entries; the default order is used");
    return kDefaultQueue;
}

void StartScreenNotificationController::SetNotificationQueue(const std::vector<int>& queue) {
    // Every number is checked before anything is stored, because ShowNotification indexes the
    // table with them unchecked.
    for (int number : queue) {
        if (isEntry(number)) continue;
        engine::Log::warning("An offer queue with the entry number " + std::to_string(number) +
                             " is refused; the stored queue stays");
        return;
    }
    engine::PreferenceStore::setString(queueKey(), nlohmann::json{{"value", queue}}.dump());
    engine::PreferenceStore::save();
}

void StartScreenNotificationController::ShowNotification() {
    const std::vector<int> queue = GetNotificationQueue();
    const int n = static_cast<int>(queue.size());
    const auto& table = Notifications();
    int pos = -1;
    int c = 0;
    // Starting at 1 and stopping before n leaves out the position chosen last. With six entries
    // and count 4 the order is 5, 0, 1, 2, 3; with count -1 it is 0 to 4. An empty queue skips the
    // loop, so the modulo never divides by zero.
    for (int i = 1; i < n; ++i) {
        // The modulo also brings count back into range when a shorter queue has replaced the one
        // it was set for.
        const int at = ((count + i) % n + n) % n;
        c = table[queue[at]].NotificationCount();
        engine::Log::info("Show notification" + std::to_string(count) + "_" + std::to_string(c));
        if (c > 0) {
            pos = at;
            break;
        }
    }
    // Nothing had a count above 0; count stays, so the next call starts from the same place.
    if (pos < 0) {
        engine::Log::info("Show nothing");
        return;
    }
    const NotificationInfo& chosen = table[queue[pos]];
    count = pos;
    // c is above 0 here, so the random range is not empty.
    if (chosen.ShowNotification) chosen.ShowNotification(engine::Random::range(0, c));
}
