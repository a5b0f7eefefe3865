#pragma once
// A static list of actions that the next flush of any live SequenceAction runs, in the order
// added. Each live component flushes when it wakes (`UpdateOnAwake`), before its first frame
// (`UpdateOnStart`), and then on every physics step, every frame and late in every frame.
// Actions added while a flush runs wait for the next one. Main thread only.
#include "platform/core/component.h"
#include "platform/core/static_resets.h"
#include "platform/core/type_registry.h"

#include <functional>
#include <vector>

class SequenceAction : public engine::Component {
public:
    bool UpdateOnAwake = true;
    bool UpdateOnStart = true;

    /// Waiting actions; kept across scenes until some SequenceAction is alive.
    static inline std::vector<std::function<void()>> actions;
    static inline bool haveAction = false;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] {
        actions.clear();
        haveAction = false;
    });

    static void reflect(engine::TypeBuilder<SequenceAction>& t);

    static void addAction(std::function<void()> action);
    /// Forgets every waiting action (also the reset between tests).
    static void clearAll();
    /// Runs the waiting actions, if any.
    static void UpdateAction();

    void awake() override;
    void start() override;
    void fixedUpdate() override { UpdateAction(); }
    void update() override { UpdateAction(); }
    void lateUpdate() override { UpdateAction(); }
};
