#pragma once
// Switches the image of its object between two sprites (bound to events in the scene data).
#include "platform/assets/sprite.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

class ObjectSwitchImage : public engine::Component {
public:
    engine::Ref<engine::Sprite> type1Sprite;
    engine::Ref<engine::Sprite> type2Sprite;

    void type1();
    void type2();

    static void reflect(engine::TypeBuilder<ObjectSwitchImage>& t);

private:
    void put(const engine::Ref<engine::Sprite>& sprite);
};
