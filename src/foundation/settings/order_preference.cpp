/*
 * Compares a freshly asked stamp with the one text stored under `key`; Renew overwrites that text,
 * so the caller does its periodic work between hasNew and Renew.
 */
#include "foundation/settings/order_preference.h"

#include "platform/core/log.h"
#include "platform/store/preference_store.h"

using engine::PreferenceStore;

OrderPreference::OrderPreference(StampFunction order, std::string key) : order(std::move(order)), key(std::move(key)) {
    if (!this->order)
        engine::Log::error("OrderPreference '" + this->key + "' has no stamp function; its stamp is empty text");
}

std::string OrderPreference::currentStamp() const { return order ? order() : std::string(); }

bool OrderPreference::hasNew() const {
    const std::string stamp = currentStamp();
    // A missing entry is due even when the current stamp is empty text.
    if (!PreferenceStore::hasKey(key)) return true;
    return PreferenceStore::getString(key) != stamp;
}

void OrderPreference::Renew() const {
    PreferenceStore::setString(key, currentStamp());
    PreferenceStore::save();
}
