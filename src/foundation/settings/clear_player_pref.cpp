#include "foundation/settings/clear_player_pref.h"

#include "platform/core/application.h"
#include "platform/core/scenes.h"
#include "platform/store/preference_store.h"

void ClearPlayerPref::reflect(engine::TypeBuilder<ClearPlayerPref>& t) {
    t.method("clearPlayerPref", &ClearPlayerPref::clearPlayerPref);
}

void ClearPlayerPref::clearPlayerPref() {
    engine::PreferenceStore::deleteAll();
    // A scene outside the build list cannot be reloaded; Scenes logs that and the quit still follows.
    engine::Scenes::load(engine::Scenes::activeIndex());
    engine::Application::quit();
}
