#pragma once
// Marks an extra part of a character template (a hat, a mask, a cape) that is copied onto a
// fighter dressed in the character.
#include "platform/core/core.h"

class ArmorUpdateRegister : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<ArmorUpdateRegister>&) {}
};
