#pragma once
// A test component that writes every lifecycle callback it gets into a shared journal, so a test
// checks an order by comparing lists.
#include "platform/core/core.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    std::string label = "r";
    /// Optional actions run inside a callback ("awake", "onEnable", "start", "update", ...).
    std::function<void(Recorder&)> onAwake, onEnableHook, onStart, onUpdate, onDisableHook, onDestroyHook;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;

    void awake() override {
        log("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override {
        log("onEnable");
        if (onEnableHook) onEnableHook(*this);
    }
    void start() override {
        log("start");
        if (onStart) onStart(*this);
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { ++lateUpdates; }
    void onDisable() override {
        log("onDisable");
        if (onDisableHook) onDisableHook(*this);
    }
    void onDestroy() override {
        log("onDestroy");
        if (onDestroyHook) onDestroyHook(*this);
    }

    void ping() { log("ping"); }
    void pingWith(int v) { log("ping" + std::to_string(v)); }

    static void reflect(engine::TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label);
        t.method("ping", &Recorder::ping);
        t.method("pingWith", &Recorder::pingWith);
    }

private:
    void log(const std::string& what) { journal().push_back(label + "." + what); }
};

} // namespace testsupport
