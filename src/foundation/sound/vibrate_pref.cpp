/*
 * Maps the vibration switch to a stored integer, with nothing stored reading as on.
 */
#include "foundation/sound/vibrate_pref.h"

#include "platform/store/preference_store.h"

void VibratePref::SetVibrate(bool vibrate) { engine::PreferenceStore::setInt(VibrateKey, vibrate ? 1 : 0); }

bool VibratePref::IsVibrate() { return engine::PreferenceStore::getInt(VibrateKey, 1) == 1; }
