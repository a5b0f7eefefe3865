/*
 * Both switch methods hand their sprite to put(), which looks the Image up on every call instead
 * of caching it, so one added or replaced later is still found.
 */
#include "foundation/interface/object_switch_image.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

void ObjectSwitchImage::type1() { put(type1Sprite); }
void ObjectSwitchImage::type2() { put(type2Sprite); }

void ObjectSwitchImage::put(const engine::Ref<engine::Sprite>& sprite) {
    auto* image = getComponent<engine::Image>();
    if (!image) {
        engine::Log::warning("ObjectSwitchImage on '" + gameObject()->name() + "' has no Image");
        return;
    }
    // The sprite is not checked first: a field left unset is assigned as well and takes the
    // previous sprite away.
    image->sprite = sprite;
}

void ObjectSwitchImage::reflect(engine::TypeBuilder<ObjectSwitchImage>& t) {
    t.field("type1Sprite", &ObjectSwitchImage::type1Sprite);
    t.field("type2Sprite", &ObjectSwitchImage::type2Sprite);
    t.method("type1", &ObjectSwitchImage::type1);
    t.method("type2", &ObjectSwitchImage::type2);
}
