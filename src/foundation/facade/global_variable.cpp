/*
 * Keeps the ad settings that other code reads: loadDefaults() copies the unit identifiers out of
 * the project settings once, and resetForTests() undoes that together with every other value.
 */
#include "foundation/facade/global_variable.h"

#include "platform/core/project_settings.h"

void GlobalVariable::loadDefaults() {
    if (defaultsLoaded_) return;
    defaultsLoaded_ = true;
    using engine::ProjectSettings;
    banneradmob = ProjectSettings::getString("services.ads.bannerUnit");
    interadmob = ProjectSettings::getString("services.ads.interstitialUnit");
    rewardedvideo = ProjectSettings::getString("services.ads.rewardedVideoUnit");
    interadmob_ios = ProjectSettings::getString("services.ads.interstitialUnitIos");
    rewardedvideo_ios = ProjectSettings::getString("services.ads.rewardedVideoUnitIos");
}

void GlobalVariable::resetForTests() {
    // These literals repeat the initialisers in the class, so a changed default has to change in
    // both places.
    timerad = 30.0f;
    mediationadmob = false;
    timereset = 0;
    timeshowads = 0;
    banneradmob.clear();
    interadmob.clear();
    rewardedvideo.clear();
    interadmob_ios.clear();
    rewardedvideo_ios.clear();
    regionshowbanneradmob = true;
    // Without this the next loadDefaults() would return early and leave the identifiers empty.
    defaultsLoaded_ = false;
}
