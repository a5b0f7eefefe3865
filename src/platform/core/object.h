#pragma once
// Base of everything the engine hands out by reference: game objects, components, loaded assets.
// Each object owns a small shared liveness block; `Ref<T>` reads it to know whether the object
// still exists, so a handle to a destroyed object reads as empty instead of dangling.
#include <memory>
#include <string>

namespace engine {

class Object;
class TypeInfo;

namespace detail {
struct LifeBlock {
    Object* object = nullptr;
    bool alive = true;
};
} // namespace detail

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int instanceId() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// False from the moment the object's destruction is carried out.
    bool isAlive() const { return life_->alive; }
    const std::shared_ptr<detail::LifeBlock>& lifeBlock() const { return life_; }

    /// The registered type of this object's most derived class (null for unregistered types).
    const TypeInfo* typeInfo() const { return typeInfo_; }

protected:
    Object();
    explicit Object(std::string name);
    /// Makes every handle to this object read as empty; memory goes separately.
    void markDestroyed() { life_->alive = false; }

private:
    friend class TypeRegistry;
    friend class GameObject;
    friend class Resources;
    friend struct ObjectCloner;
    std::shared_ptr<detail::LifeBlock> life_;
    std::string name_;
    int instanceId_;
    const TypeInfo* typeInfo_ = nullptr;
};

} // namespace engine
