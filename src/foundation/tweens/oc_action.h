#pragma once
// An action guarded by its owner: it runs only while `obj` still exists. `OCAction<>` takes no
// parameters; `OCAction<T>` and `OCAction<T1, T2>` pass theirs on.
#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <functional>

template <class... Args>
class OCAction {
public:
    engine::Ref<engine::Object> obj;
    std::function<void(Args...)> action;

    void Invoke(Args... params) {
        if (obj && action) action(params...);
    }
};
