#pragma once
// The runtime that owns the loaded scene and the kept-alive objects and runs the frame loop:
//   1 input, 2 pending starts, 3 fixed steps (fixedUpdate, physics, contacts, fixed-step
//   routines), 4 update, 5 routines, invocations, delayed destroys, tweens, 6 animation,
//   7 lateUpdate, 8 destroys, 9 drawing, 10 end-of-frame routines and destroys, 11 scene load.
// Engine areas (physics, tweens, animation, input, drawing) plug into their phase as hooks.
#include "platform/core/ref.h"
#include "platform/core/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

enum class FramePhase {
    Input,          // 1
    FixedStep,      // 3, after fixedUpdate of each fixed step: the physics step and its contacts
    AfterRoutines,  // 5, after routines and invocations: tweens
    Animation,      // 6
    Draw,           // 9
    SceneUnloading, // 11, before the old scene's objects go: areas drop what belongs to it
    SceneLoaded,    // 11, after the new scene's awake/onEnable
    Reset,          // World::reset, for tests: areas drop everything
};

namespace detail {
struct RoutineTask {
    unsigned long long id = 0;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::NextFrame;
    double since = 0.0; // when the wait began, on the clock it waits on
    double until = 0.0;
    long long registeredFrame = 0;
    bool registeredInEndOfFrame = false;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};
} // namespace detail

class World {
public:
    static World& get();

    /// Runs one frame whose real duration is `realDeltaSeconds` (headless: a fixed step).
    void step(float realDeltaSeconds);
    void stepFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f);
    /// Steps frames until `gameSeconds` of game time have passed (at least one frame).
    void stepSeconds(float gameSeconds, float realDeltaSeconds = 1.0f / 60.0f);

    /// Tears down every scene, the kept-alive objects, routines, invocations and clocks, and
    /// starts an empty scene: every test starts from here.
    void reset();

    Scene* activeScene() const { return activeScene_.get(); }
    Scene* keptScene() const { return keptScene_.get(); }
    /// Replaces the active scene with an empty one of that name at once (tests, tools).
    Scene* newEmptyScene(const std::string& name = "Untitled", int buildIndex = -1);

    int addHook(FramePhase phase, std::function<void()> hook);
    void removeHook(int id);

    /// Asks for a scene load at the end of the frame; the builder makes the new scene's objects.
    using SceneBuilder = std::function<bool(Scene& scene)>;
    void requestSceneLoad(std::string name, int buildIndex, SceneBuilder builder);
    bool sceneLoadPending() const { return static_cast<bool>(pendingLoad_); }
    /// Carries out a requested scene load now (start-up and tests; the frame does it at its end).
    void flushPendingSceneLoad() {
        if (pendingLoad_) loadPendingScene();
    }
    /// The scene being built, while a builder runs or the scene before it is torn down (new roots
    /// are added there and woken with it).
    Scene* loadingScene() const { return loadingScene_; }

    /// Places an inert tree (a clone or a loaded scene root) under `parent`, or as a root of
    /// `scene` (the active one when null), and wakes it.
    GameObject* adopt(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene = nullptr);

    /// Carries out pending destroys now (the frame does this at its two destroy points).
    void flushDestroys();
    void requestDestroy(Object* object);
    void requestDestroy(Object* object, float seconds);

    // Used by GameObject and Component.
    void markStructureChanged() { listDirty_ = true; }
    void activateSubtree(GameObject* root);
    void deactivateSubtree(GameObject* root);
    void componentEnabledChanged(Component* c);
    void wakeAddedComponent(Component* c);
    RoutineHandle startRoutine(Component* owner, Routine routine);
    void stopRoutine(Component* owner, RoutineHandle handle);
    void stopAllRoutines(Component* owner);
    void stopRoutinesOfObject(GameObject* object);
    void addInvoke(Component* owner, std::string method, float delay, float period, bool repeating);
    void cancelInvoke(const Component* owner, std::string_view method, bool allMethods);
    bool isInvoking(const Component* owner, std::string_view method, bool anyMethod) const;
    void resumeWaiting(detail::RoutineTask* task);

    /// Every component of active objects in frame order (scene order, kept-alive last, then by
    /// execution order); rebuilt after structural changes.
    const std::vector<Component*>& frameOrder();
    /// Calls `fn` on each object of the active scene then the kept-alive set, pre-order.
    void forEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const;

    /// The routine task being resumed right now (null outside routines).
    detail::RoutineTask* currentTask() const { return currentTask_; }
    bool inEndOfFrame() const { return inEndOfFrame_; }

private:
    World();
    void runHooks(FramePhase phase);
    void runPendingStarts();
    void runFixedSteps();
    void callPhase(int which);
    void resumeRoutines(WaitKind kind);
    void fireInvokes();
    void processDelayedDestroys();
    void destroyObjectNow(GameObject* go);
    void destroyComponentNow(Component* c);
    void teardownScene(std::unique_ptr<Scene>& scene, Scene* successor);
    bool destroyRoots(Scene& scene);
    void wakeRoots(Scene& scene);
    void loadPendingScene();
    void resumeTask(detail::RoutineTask* task);
    void sweepTasks();

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    Scene* loadingScene_ = nullptr;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;

    std::vector<Component*> frameOrder_;
    // Per frame phase (fixed, update, late), the frame order without the components found not
    // to handle that phase; taken anew from frameOrder_ whenever that is rebuilt.
    std::vector<Component*> phaseOrder_[3];
    bool phaseOrderStale_[3] = {true, true, true};
    bool listDirty_ = true;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    struct DelayedDestroy {
        Ref<Object> target;
        double since;
        double time;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
    unsigned long long nextTaskId_ = 1;
    detail::RoutineTask* currentTask_ = nullptr;
    bool inEndOfFrame_ = false;

    struct InvokeEntry {
        Ref<Component> target;
        const Component* targetRaw;
        std::string method;
        double since; // when it was asked for: a repeating one drifts with all its periods
        double time;
        float period;
        bool repeating;
        long long minFrame;
        bool cancelled;
        unsigned long long order;
    };
    std::vector<InvokeEntry> invokes_;
    unsigned long long nextInvokeOrder_ = 1;

    struct PendingLoad {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
};

} // namespace engine
