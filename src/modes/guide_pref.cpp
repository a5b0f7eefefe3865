/*
 * Defines the stored tutorial flags. Each string is the name its flag is stored under, so changing
 * one would lose the progress already saved.
 */
#include "modes/guide_pref.h"

const GameBooleanPreference GuidePref::isStartGuided("StartGuideKey", false);
const GameBooleanPreference GuidePref::isAimingGuided("AimGuideKey", false);
const GameBooleanPreference GuidePref::isBoomGuided("BoomGuideKey", false);
const GameBooleanPreference GuidePref::isItemGuided("AimItemKey", false);

void GuidePref::resetGuide() {
    isAimingGuided.setValue(false);
    isBoomGuided.setValue(false);
    isItemGuided.setValue(false);
}
