/*
 * Gives each object an increasing instance id and a shared liveness block, and empties that block
 * on destruction so remaining handles read null.
 */
#include "platform/core/object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<detail::LifeBlock>()), instanceId_(nextInstanceId++) { life_->object = this; }

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::~Object() {
    life_->alive = false;
    life_->object = nullptr;
}

} // namespace engine
