/*
 * Derives the global time scale from whether any instance is registered.
 */
#include "combat/field/stop_time_register.h"

void StopTimeRegister::UpdateTimeScale() { engine::Time::setTimeScale(instances.empty() ? 1.0f : 0.0f); }
