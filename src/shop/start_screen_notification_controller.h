#pragma once
// The start screen's offer rotator. When the start screen has no other popup to open it asks for
// one offer: the rotator walks its stored queue of offer entries from the position after the one
// it chose last and takes the first entry whose count is above 0, running that entry's show
// action (three entries have none, so choosing them shows nothing but still takes the turn). At
// most n - 1 positions of an n-entry queue are tried, so the position chosen last is never
// chosen twice in a row, and a one-entry queue never shows anything.
//
// The queue is stored under "SSN" + "queue" as {"value":[...]}; the outside offer service may
// send a new one. Only entry numbers of the table are accepted: a received queue holding any
// other number is refused (the stored one stays), and a stored record that is not such a queue
// reads as absent, i.e. the default order 0-5.
#include "platform/core/static_resets.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class StartScreenNotificationController {
public:
    StartScreenNotificationController() = delete;

    struct NotificationInfo {
        std::string NotificationPrefKey;
        /// Given a random integer in [0, count); empty for entries that show nothing.
        std::function<void(int)> ShowNotification;
        /// 0 = skip the entry.
        std::function<int()> NotificationCount;

        /// An int stored under the entry's key (default 0).
        int getCount() const;
        void setCount(int value) const;
    };

    static constexpr int kEntries = 6;
    /// The entries by number: 0 sale popup, 1 remove-ads, 2 character offer, 3 free video
    /// benefit, 4 character free trial, 5 double coins.
    static const std::array<NotificationInfo, kEntries>& Notifications();
    static inline const std::string StartScreenNotificationKey = "SSN";
    static inline bool initialized = false;
    /// The queue position chosen last; -1 = none yet in this run.
    static inline int count = -1;

    static void resetStatics() {
        initialized = false;
        count = -1;
    }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    /// Once per run, registers with the offer service for new queues.
    static void InitNotification();
    /// InitNotification, then the stored queue (the default when absent or unreadable).
    static std::vector<int> GetNotificationQueue();
    /// Stores `queue` and saves; refused (logged) when it holds a number outside the table.
    static void SetNotificationQueue(const std::vector<int>& queue);
    /// The rotation: shows the next offer that has something to show.
    static void ShowNotification();

    static std::string queueKey() { return StartScreenNotificationKey + "queue"; }
    static bool isEntry(int number) { return number >= 0 && number < kEntries; }
};
