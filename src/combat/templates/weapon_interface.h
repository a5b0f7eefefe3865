#pragma once
// A weapon part without behaviour: templates carry it as a plain marker.
#include "platform/core/core.h"

class WeaponInterface : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<WeaponInterface>& t);

    void start() override {}
};
