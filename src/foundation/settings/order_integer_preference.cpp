/*
 * Keeps a number in the store and replaces it when its stamp changes. getValue compares the
 * current stamp with the stored one and, on a difference or a missing value, has UpdateValue store
 * the new pair before reading it back.
 */
#include "foundation/settings/order_integer_preference.h"

#include "platform/core/log.h"
#include "platform/store/preference_store.h"

using engine::PreferenceStore;

OrderIntegerPreference::OrderIntegerPreference(ValueFunction newValue, StampFunction order, std::string key,
                                               int defaultValue)
    : newValue(std::move(newValue)), order(std::move(order)), key(std::move(key)), valueKey(this->key + "value"),
      orderKey(this->key + "order"), defaultValue(defaultValue) {
    // The parameters of the same names were moved from above, so the members are tested through
    // this->.
    if (!this->newValue)
        engine::Log::error("OrderIntegerPreference '" + this->key + "' has no value function; it draws 0");
    if (!this->order)
        engine::Log::error("OrderIntegerPreference '" + this->key + "' has no stamp function; its stamp is empty text");
}

int OrderIntegerPreference::getValue() const {
    const std::string stamp = order ? order() : std::string();
    // With "5" stored, a current stamp "5" keeps the number, while "6" calls newValue once and
    // stores its result with "6".
    if (!PreferenceStore::hasKey(valueKey) || PreferenceStore::getString(orderKey) != stamp)
        UpdateValue(newValue ? newValue() : 0, stamp);
    return PreferenceStore::getInt(valueKey, defaultValue);
}

void OrderIntegerPreference::UpdateValue(int value, const std::string& stamp) const {
    PreferenceStore::setInt(valueKey, value);
    PreferenceStore::setString(orderKey, stamp);
    PreferenceStore::save();
}
