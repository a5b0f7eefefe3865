#pragma once
// The pause panel: game time stands still while it is shown. Hiding it, or the end of its
// scene, lets time run at normal speed again.
#include "platform/core/core.h"

class PauseMenuController : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<PauseMenuController>& t);
};
