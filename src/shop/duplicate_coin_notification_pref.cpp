/*
 * Returns the pack stored at that moment; an answer the service gives afterwards is seen by later
 * calls, including those of later runs.
 */
#include "shop/duplicate_coin_notification_pref.h"

#include "foundation/facade/global_function.h"
#include "platform/store/preference_store.h"

int DuplicateCoinNotificationPref::getDuplicatePackage() {
    if (!requested) {
        requested = true;
        GlobalFunction::requestX2Coin([](int pack) {
            engine::PreferenceStore::setInt(DuplicateCoinKey, pack);
            engine::PreferenceStore::save();
        });
    }
    return engine::PreferenceStore::getInt(DuplicateCoinKey, -1);
}
