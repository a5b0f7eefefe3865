/*
 * Counts the request before logging it; no hardware is driven here.
 */
#include "platform/audio/handheld.h"

#include "platform/core/log.h"

namespace engine {

void Handheld::vibrate() {
    ++vibrateCount_;
    Log::info("vibrate");
}

} // namespace engine
