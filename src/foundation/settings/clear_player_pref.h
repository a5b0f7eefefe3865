#pragma once
// The settings reset behind a button of the scene data: forgets every stored setting of every
// subsystem, reloads the active scene and ends the program, so the next start begins from the
// first-run values (500 coins, one of each play item, ...). Called only through the button's
// click list, never from code.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class ClearPlayerPref : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<ClearPlayerPref>& t);

    /// Deletes every stored key (no explicit save: each delete is already durable), asks for a
    /// reload of the active scene at the end of the frame, then asks the main loop to quit.
    void clearPlayerPref();
};
