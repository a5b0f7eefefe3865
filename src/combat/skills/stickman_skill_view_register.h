#pragma once
// Binds the scene's first skill indicator to a fighter, before the register's first frame.
#include "platform/core/core.h"

class StickmanArcherCharacter;

class StickmanSkillViewRegister : public engine::Component {
public:
    engine::Ref<StickmanArcherCharacter> Archer;

    static void reflect(engine::TypeBuilder<StickmanSkillViewRegister>& t);

    void start() override;
};
