/*
 * The abstract score display registers no fields or methods by name.
 */
#include "modes/score_bar_interface.h"

void ScoreBarInterface::reflect(engine::TypeBuilder<ScoreBarInterface>&) {}
