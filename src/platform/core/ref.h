#pragma once
// `Ref<T>`: the only way to hold another object across calls or frames. A weak handle that reads
// as empty once its object is destroyed; `wasSetButDestroyed()` tells a never-set handle from one
// whose object is gone. Resolving is two loads and a test.
#include "platform/core/object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) block_ = static_cast<const Object*>(object)->lifeBlock();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : block_(other.block_), ptr_(other.ptr_) {}

    T* get() const { return block_ && block_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// The handle was given an object and that object has been destroyed since.
    bool wasSetButDestroyed() const { return block_ && !block_->alive; }
    void reset() {
        block_.reset();
        ptr_ = nullptr;
    }

    /// Dynamic downcast; empty when the object is gone or of another class.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    /// Handles compare by the object they read now: a destroyed object equals an empty handle.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(objectOrNull()) == static_cast<const void*>(other.objectOrNull());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    /// The object pointer as `Object*`, for identity tests that must not depend on T.
    const Object* objectOrNull() const { return block_ && block_->alive ? block_->object : nullptr; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::LifeBlock> block_;
    T* ptr_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

} // namespace engine
