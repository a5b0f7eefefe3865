/*
 * Runs the game frame by frame and owns the two object trees it works on, one for the active scene
 * and one for kept objects. Each step advances the clocks, then makes the phase calls and runs the
 * hooks in a fixed order. Creation wakes objects at once but queues their start; destruction only
 * marks and queues, and the freeing waits for a flush. Structural changes set a dirty flag, and
 * the cached component order is rebuilt at the next phase that asks for it. Callbacks can change
 * almost everything here, so most loops walk copies or weak references.
 */
#include "platform/core/world.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/static_resets.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

#include <algorithm>
#include <exception>

namespace engine {

using detail::guarded;

namespace {

// Puts parents before their children. Without includeInactive an inactive object ends its whole
// branch, so nothing below it is visited.
void collectPreOrder(GameObject* go, std::vector<GameObject*>& out, bool includeInactive) {
    if (!includeInactive && !go->activeInHierarchy()) return;
    out.push_back(go);
    for (int i = 0; i < go->childCount(); ++i) collectPreOrder(go->child(i), out, includeInactive);
}

} // namespace

World& World::get() {
    static World world;
    return world;
}

// Both scenes exist from the start, because the walks over the two trees dereference them without
// a null check.
World::World() {
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    keptScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

// Hooks of one phase run in the order they were added. Ids count up from 1 and are not handed out
// twice, so a stale id passed to removeHook matches nothing.
int World::addHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::removeHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
                 hooks_.end());
}

// Runs copies of the functions, so a hook may add or remove hooks while the phase runs: an added
// one first runs the next time the phase comes round, and a removed one still finishes this round.
// Each call has its own try block, so a standard exception is logged and the remaining hooks still
// run.
void World::runHooks(FramePhase phase) {
    // Hooks may add hooks; take a snapshot.
    std::vector<std::function<void()>*> list;
    for (auto& h : hooks_)
        if (h.phase == phase) list.push_back(&h.fn);
    std::vector<std::function<void()>> copies;
    copies.reserve(list.size());
    for (auto* f : list) copies.push_back(*f);
    for (auto& f : copies) {
        try {
            f();
        } catch (const std::exception& e) {
            Log::error(std::string("Exception in an engine hook: ") + e.what());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void World::step(float realDelta) {
    // Written as a negated comparison so that NaN, as well as zero and negative values, falls back
    // to 1/60.
    if (!(realDelta > 0.0f)) realDelta = 1.0f / 60.0f; // never a real delta of 0
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = realDelta;
    // The cap applies to game time only. With a maximum of 1/3, a scale of 1 and a real delta of
    // 0.5, time_ advances by about 0.333 while the two real clocks advance by 0.5.
    float scaled = std::min(realDelta, Time::maximumDeltaTime_) * Time::timeScale_;
    Time::deltaTime_ = Time::timeScale_ == 0.0f ? 0.0f : scaled;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += realDelta;
    Time::realtime_ += realDelta;

    runHooks(FramePhase::Input);
    // Runs before the fixed steps so that a component made in the last frame has started before
    // its first fixedUpdate; callPhase passes over those that have not.
    runPendingStarts();
    runFixedSteps();
    runPendingStarts();
    callPhase(1);
    resumeRoutines(WaitKind::NextFrame);
    fireInvokes();
    // Comes before lateUpdate and the flush below, so an object whose delay ends in this frame is
    // also freed in this frame.
    processDelayedDestroys();
    runHooks(FramePhase::AfterRoutines);
    runHooks(FramePhase::Animation);
    callPhase(2);
    // Objects destroyed during the frame are gone before drawing. The second flush below takes
    // those requested while drawing or by end-of-frame routines.
    flushDestroys();
    runHooks(FramePhase::Draw);
    inEndOfFrame_ = true;
    resumeRoutines(WaitKind::EndOfFrame);
    inEndOfFrame_ = false;
    flushDestroys();
    sweepTasks();
    // Last in the frame, so nothing from the old scene is still being walked when its objects are
    // freed.
    if (pendingLoad_) loadPendingScene();
}

void World::stepFrames(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i) step(realDelta);
}

// Counts scaled time, so the number of frames depends on the scale: 1 second at a real delta of
// 0.25 takes 4 frames at scale 1 and 8 at scale 0.5. A scale of 0 ends the loop after the current
// frame, since the target could not be reached.
void World::stepSeconds(float gameSeconds, float realDelta) {
    double target = Time::time_ + gameSeconds;
    int guard = 0;
    do {
        step(realDelta);
    } while (Time::time_ + 1e-9 < target && ++guard < 10'000'000 && Time::timeScale_ > 0.0f);
}

void World::runPendingStarts() {
    // Starts can create components that must start too; loop until no ready one is left.
    for (int pass = 0; pass < 64 && !pendingStart_.empty(); ++pass) {
        std::vector<Ref<Component>> list;
        // Swapping leaves an empty queue for components created by the starts below. If A is
        // ready, B is disabled and A's start creates C, the queue after this pass is C, B; the
        // second pass starts C, and the third finds only B and stops.
        list.swap(pendingStart_);
        bool progressed = false;
        for (auto& ref : list) {
            Component* c = ref.get();
            if (!c || c->started_ || c->destroyed_) continue;
            if (c->destroyPending_ || c->gameObject()->isDestroyPending()) {
                continue; // destroyed before its first frame: never starts
            }
            if (!c->enabledState_) {
                pendingStart_.push_back(ref); // waits until enabled and active
                continue;
            }
            // Set before the call, so a start that fails or re-enters this method is not run a
            // second time.
            c->started_ = true;
            progressed = true;
            guarded(c, "start", [c] { c->start(); });
        }
        // Only waiting components are left; another pass would requeue the same ones. They stay
        // queued for the next call.
        if (!progressed) break;
    }
}

// Runs as many fixed steps as fit between fixedTime_ and the frame's time, and carries the rest
// over. With a step of 0.02, fixedTime_ at 0 and time at 0.05, it steps to 0.02 and 0.04 and
// leaves 0.01 for later frames.
void World::runFixedSteps() {
    float saveDelta = Time::deltaTime_;
    double saveTime = Time::time_;
    // Fixed steps follow scaled time; a frame cut by maximumDeltaTime takes fewer of them.
    int guard = 0;
    while (Time::fixedTime_ + Time::fixedDeltaTime_ <= saveTime + 1e-9 && guard++ < 1000) {
        Time::fixedTime_ += Time::fixedDeltaTime_;
        Time::inFixedStep_ = true;
        // Code called inside the step reads the ordinary delta and time, so both show the fixed
        // clock for its duration.
        Time::deltaTime_ = Time::fixedDeltaTime_;
        Time::time_ = Time::fixedTime_;
        callPhase(0);
        runHooks(FramePhase::FixedStep);
        resumeRoutines(WaitKind::FixedUpdate);
        Time::inFixedStep_ = false;
        // The frame's own values come back before the pending starts run, and before the loop
        // ends, so later phases do not see the fixed clock.
        Time::deltaTime_ = saveDelta;
        Time::time_ = saveTime;
        runPendingStarts();
    }
    // After 1000 steps in one frame the remaining backlog is dropped; otherwise the next frame
    // would begin with the same debt.
    if (guard >= 1000) Time::fixedTime_ = saveTime;
}

const std::vector<Component*>& World::frameOrder() {
    if (!listDirty_) return frameOrder_;
    listDirty_ = false;
    // The phase lists hold raw pointers copied from the old order, so each must be copied again
    // before its next walk.
    for (bool& stale : phaseOrderStale_) stale = true;
    frameOrder_.clear();
    std::vector<GameObject*> objects;
    for (Scene* s : {activeScene_.get(), keptScene_.get()}) {
        objects.clear();
        for (auto& root : s->roots_) collectPreOrder(root.get(), objects, false);
        size_t first = frameOrder_.size();
        for (GameObject* go : objects)
            for (auto& c : go->components_) frameOrder_.push_back(c.get());
        // Sorts only the part this scene added, so kept objects come after the active scene
        // whatever their execution order. The sort is stable: components with orders 0, -5, 0 come
        // out as second, first, third, and equal ones keep their tree order.
        std::stable_sort(frameOrder_.begin() + static_cast<long>(first), frameOrder_.end(),
                         [](const Component* a, const Component* b) {
                             int oa = a->typeInfo() ? a->typeInfo()->executionOrder() : 0;
                             int ob = b->typeInfo() ? b->typeInfo()->executionOrder() : 0;
                             return oa < ob;
                         });
    }
    return frameOrder_;
}

// The argument selects the phase: 0 is fixedUpdate, 1 is update and 2 is lateUpdate. It also
// indexes the phase lists and their stale flags.
void World::callPhase(int which) {
    // The list is not rebuilt while we walk it, and nothing is freed before the destroy point,
    // so the raw pointers of this snapshot stay valid; each is checked before its call. Most
    // components (transforms, colliders, bodies) handle no phase at all: the first call finds
    // that out, and they leave the phase's list until the frame order is rebuilt.
    const std::vector<Component*>& all = frameOrder();
    std::vector<Component*>& list = phaseOrder_[which];
    if (phaseOrderStale_[which]) {
        list = all;
        phaseOrderStale_[which] = false;
    }
    auto skips = [which](const Component* c) {
        return which == 0 ? c->skipFixedUpdate_ : which == 1 ? c->skipUpdate_ : c->skipLateUpdate_;
    };
    size_t n = list.size();
    // Compacts the list in place during the walk. kept never passes i, so no unread entry is
    // overwritten: T, A, T, B with both T skipping becomes A, B and is cut to length 2.
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (skips(c)) continue;
        list[kept++] = c;
        // A disabled or unstarted component stays in the list and only misses this call, because
        // enabling it later does not mark the order dirty.
        if (!c->enabledState_ || !c->started_ || c->destroyed_) continue;
        switch (which) {
        case 0: guarded(c, "fixedUpdate", [c] { c->fixedUpdate(); }); break;
        case 1: guarded(c, "update", [c] { c->update(); }); break;
        default: guarded(c, "lateUpdate", [c] { c->lateUpdate(); }); break;
        }
    }
    // A rebuild asked for during the walk replaces the list at the next phase anyway.
    if (!phaseOrderStale_[which]) list.resize(kept);
}

// Gathers the objects before the first call, so fn may create or move objects without disturbing
// the walk. It must not free objects still to be visited, as the list holds raw pointers.
void World::forEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
    std::vector<GameObject*> objects;
    for (Scene* s : {activeScene_.get(), keptScene_.get()})
        for (auto& root : s->roots_) collectPreOrder(root.get(), objects, includeInactive);
    for (GameObject* go : objects) fn(go);
}

// ---------------------------------------------------------------------------------------------
// Activation

void World::activateSubtree(GameObject* root) {
    if (root->isTemplate() || !root->activeInHierarchy()) return;
    std::vector<GameObject*> raw;
    collectPreOrder(root, raw, false);
    // Weak references, because a callback may free objects or components further down the list.
    std::vector<Ref<GameObject>> objects(raw.begin(), raw.end());
    listDirty_ = true;
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy() || go->isTemplate()) continue;
        std::vector<Ref<Component>> comps;
        comps.reserve(go->components_.size());
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c || c->destroyed_) continue;
            if (!go->activeInHierarchy()) break; // deactivated by an earlier callback
            if (!c->awoken_) {
                c->awoken_ = true;
                // Queued before awake runs, so starts follow the order of the awakes, and
                // components added inside awake are queued behind this one.
                pendingStart_.emplace_back(c);
                guarded(c, "awake", [c] { c->awake(); });
                if (!cref) continue;
            }
            if (c->enabled_ && go->activeInHierarchy() && !c->enabledState_ && !c->destroyed_) {
                c->enabledState_ = true;
                guarded(c, "onEnable", [c] { c->onEnable(); });
            }
        }
    }
}

void World::deactivateSubtree(GameObject* root) {
    if (root->isTemplate()) return;
    std::vector<GameObject*> raw;
    // Includes inactive objects because the subtree has already been switched off when this runs;
    // the walk would otherwise collect nothing.
    collectPreOrder(root, raw, true);
    std::vector<Ref<GameObject>> objects(raw.begin(), raw.end());
    listDirty_ = true;
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        if (!go || go->activeInHierarchy()) continue;
        // Deactivating an object ends its routines, before any onDisable is called. Switching off
        // a single component through componentEnabledChanged leaves them running.
        stopRoutinesOfObject(go);
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c || !c->enabledState_) continue;
            if (go->activeInHierarchy()) break; // re-activated by an earlier callback
            c->enabledState_ = false;
            guarded(c, "onDisable", [c] { c->onDisable(); });
        }
    }
}

void World::componentEnabledChanged(Component* c) {
    GameObject* go = c->gameObject();
    // A component not yet awake gets no callback here; its onEnable follows its awake when the
    // object is activated.
    if (go->isTemplate() || !c->awoken_ || c->destroyed_) return;
    if (c->enabled_ && go->activeInHierarchy() && !c->enabledState_) {
        c->enabledState_ = true;
        guarded(c, "onEnable", [c] { c->onEnable(); });
    } else if ((!c->enabled_ || !go->activeInHierarchy()) && c->enabledState_) {
        c->enabledState_ = false;
        guarded(c, "onDisable", [c] { c->onDisable(); });
    }
}

void World::wakeAddedComponent(Component* c) {
    GameObject* go = c->gameObject();
    listDirty_ = true;
    // On an inactive object the component stays asleep until activateSubtree reaches it.
    if (go->isTemplate() || !go->activeInHierarchy()) return;
    Ref<Component> ref(c);
    c->awoken_ = true;
    pendingStart_.push_back(ref);
    guarded(c, "awake", [c] { c->awake(); });
    if (!ref) return;
    if (c->enabled_ && go->activeInHierarchy() && !c->enabledState_ && !c->destroyed_) {
        c->enabledState_ = true;
        guarded(c, "onEnable", [c] { c->onEnable(); });
    }
}

// Takes ownership and hands it to the parent's children or to a scene's roots; the returned
// pointer does not own. With a parent, the scene argument is ignored. Without one the choice is
// the given scene, then the one being loaded, then the active one.
GameObject* World::adopt(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene) {
    GameObject* go = root.get();
    if (parent) {
        go->parent_ = parent;
        parent->children_.push_back(std::move(root));
        go->setSceneRecursive(parent->scene_);
    } else {
        Scene* target = scene ? scene : loadingScene_ ? loadingScene_ : activeScene_.get();
        go->parent_ = nullptr;
        target->roots_.push_back(std::move(root));
        go->setSceneRecursive(target);
    }
    go->refreshActiveInHierarchy();
    listDirty_ = true;
    // Objects placed in a scene under construction stay asleep until wakeRoots, so no awake runs
    // while the scene is half built.
    if (go->scene_ && go->scene_ != loadingScene_) activateSubtree(go);
    return go;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::requestDestroy(Object* object) {
    if (!object || !object->isAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_) return;
        if (go->isTemplate()) {
            Log::error("Destroying a loaded template is not allowed: " + go->name());
            return;
        }
        go->destroyPending_ = true;
        for (auto& c : go->components_) c->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyPending_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::error("A Transform cannot be destroyed on its own; destroy its object: " + c->gameObject()->name());
            return;
        }
        if (c->gameObject()->isTemplate()) {
            Log::error("Destroying a component of a loaded template is not allowed");
            return;
        }
        c->destroyPending_ = true;
    } else {
        return; // assets live for the run
    }
    pendingDestroy_.emplace_back(object);
}

void World::requestDestroy(Object* object, float seconds) {
    if (!object || !object->isAlive()) return;
    // Zero, negative and NaN delays become an ordinary request, carried out at the next flush.
    if (!(seconds > 0.0f)) {
        requestDestroy(object);
        return;
    }
    delayedDestroys_.push_back({Ref<Object>(object), Time::time_, Time::time_ + double(seconds)});
}

void World::processDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    std::vector<DelayedDestroy> keep;
    std::vector<Ref<Object>> due;
    for (auto& d : delayedDestroys_) {
        if (!d.target) continue;
        if (Time::reached(Time::time_, d.since, d.time)) due.push_back(d.target);
        else keep.push_back(d);
    }
    // The list is settled before any request is made. Entries whose target has already gone are in
    // neither list and so drop out.
    delayedDestroys_.swap(keep);
    for (auto& r : due) requestDestroy(r.get());
}

void World::flushDestroys() {
    int guard = 0;
    while (!pendingDestroy_.empty() && guard++ < 10000) {
        std::vector<Ref<Object>> list;
        // Requests made by onDisable or onDestroy land in the fresh queue and are handled in
        // another round of the same call. An entry freed along with its parent reads as null and
        // is skipped.
        list.swap(pendingDestroy_);
        for (auto& ref : list) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) destroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) destroyComponentNow(c);
        }
    }
}

// Works in whole passes over the subtree: mark everything, send every onDisable, send every
// onDestroy, then free. During an onDestroy the other objects of the subtree therefore still exist
// but are already disabled.
void World::destroyObjectNow(GameObject* go) {
    std::vector<GameObject*> raw;
    collectPreOrder(go, raw, true);
    for (GameObject* o : raw) {
        o->destroyPending_ = true;
        o->tearingDown_ = true;
        for (auto& c : o->components_) c->destroyPending_ = true;
    }
    std::vector<Ref<GameObject>> objects(raw.begin(), raw.end());
    for (auto& ref : objects) {
        GameObject* o = ref.get();
        if (!o) continue;
        stopRoutinesOfObject(o);
        // Walks by index and reads the size each time, because a callback may add components and
        // so move the vector's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledState_) {
                c->enabledState_ = false;
                guarded(c, "onDisable", [c] { c->onDisable(); });
            }
        }
    }
    for (auto& ref : objects) {
        GameObject* o = ref.get();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // A component that never woke gets no onDestroy, but is still marked as destroyed
            // below.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                guarded(c, "onDestroy", [c] { c->onDestroy(); });
            }
            c->destroyed_ = true;
        }
    }
    for (GameObject* o : raw) {
        for (auto& c : o->components_) c->markDestroyed();
        o->markDestroyed();
    }
    listDirty_ = true;
    // Detach and free the subtree root; its children and components go with it.
    std::unique_ptr<GameObject> owned;
    if (GameObject* p = go->parent_) {
        auto& kids = p->children_;
        for (auto it = kids.begin(); it != kids.end(); ++it)
            if (it->get() == go) {
                // Moved out before the erase, so the destructors run at the reset below, once the
                // list is consistent again, and not in the middle of changing it.
                owned = std::move(*it);
                kids.erase(it);
                break;
            }
    } else if (go->scene_) {
        auto& roots = go->scene_->roots_;
        for (auto it = roots.begin(); it != roots.end(); ++it)
            if (it->get() == go) {
                owned = std::move(*it);
                roots.erase(it);
                break;
            }
    }
    owned.reset();
}

void World::destroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    Ref<Component> ref(c);
    stopAllRoutines(c);
    if (c->enabledState_) {
        c->enabledState_ = false;
        guarded(c, "onDisable", [c] { c->onDisable(); });
    }
    // onDisable may itself have led to this component being freed; c must not be touched after
    // that.
    if (!ref) return;
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        guarded(c, "onDestroy", [c] { c->onDestroy(); });
    }
    c->destroyed_ = true;
    c->markDestroyed();
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            std::unique_ptr<Component> owned = std::move(*it);
            comps.erase(it);
            go->contactHooksKnown_ = false;
            break;
        }
    listDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::requestSceneLoad(std::string name, int buildIndex, SceneBuilder builder) {
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{std::move(name), buildIndex, std::move(builder)});
}

bool World::destroyRoots(Scene& scene) {
    // A copy, since the flush removes entries from roots_ as it frees them.
    std::vector<GameObject*> roots;
    for (auto& r : scene.roots_) roots.push_back(r.get());
    for (GameObject* r : roots) {
        r->destroyPending_ = true; // a second entry for one already pending finds it gone
        pendingDestroy_.emplace_back(r);
    }
    flushDestroys();
    return scene.roots_.empty();
}

void World::teardownScene(std::unique_ptr<Scene>& scene, Scene* successor) {
    // Everything of the old scene goes the way a destroy goes: onDisable, then onDestroy. An
    // onDisable or onDestroy may make new roots (a death effect, a clone): with a successor they
    // are built into it and woken with it; without one (a reset) they go down in a later round,
    // and an object re-parented to the top of the dying scene does too.
    Scene* savedLoading = loadingScene_;
    // Makes adopt place new roots in the successor and leave them asleep, as that scene counts as
    // loading.
    if (successor) loadingScene_ = successor;
    int rounds = 0;
    while (!scene->roots_.empty() && rounds++ < 64) destroyRoots(*scene);
    loadingScene_ = savedLoading;
    if (!scene->roots_.empty()) {
        // Only an onDestroy that makes an object that makes another, for ever, ends here.
        Log::error("Objects kept being made while scene '" + scene->name() + "' was torn down; " +
                   std::to_string(scene->roots_.size()) + " dropped");
        scene->roots_.clear();
    }
    // Delayed destroys of surviving objects, such as kept ones, stay scheduled; only those whose
    // target went down with the scene are removed.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();)
        it = it->target ? std::next(it) : delayedDestroys_.erase(it);
}

void World::wakeRoots(Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) {
            // Refreshed first, because activateSubtree returns at once for a root that does not
            // count as active.
            r->refreshActiveInHierarchy();
            activateSubtree(r.get());
        }
}

void World::loadPendingScene() {
    // Taken out of the member first, so a load requested by a callback during this one is stored
    // as a new request and not lost.
    std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
    runHooks(FramePhase::SceneUnloading);
    auto next = std::make_unique<Scene>(load->name, load->buildIndex);
    teardownScene(activeScene_, next.get());
    // Removes only invocations whose target has gone, so those of kept objects carry on into the
    // new scene.
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.target; }),
                   invokes_.end());
    sweepTasks();
    activeScene_ = std::move(next);
    // Roots the builder adopts go here and stay asleep until the flag is cleared and wakeRoots
    // runs.
    loadingScene_ = activeScene_.get();
    bool ok = true;
    try {
        ok = load->builder ? load->builder(*activeScene_) : true;
    } catch (const std::exception& e) {
        Log::error("Scene '" + load->name + "' failed to build: " + e.what());
        // A failed build is logged but not undone: the objects made so far are still woken as the
        // active scene.
        ok = false;
    }
    loadingScene_ = nullptr;
    if (!ok) Log::error("Scene '" + load->name + "' was not built completely");
    listDirty_ = true;
    // Every awake and onEnable of the new scene runs before any of its starts (next frame).
    wakeRoots(*activeScene_);
    runHooks(FramePhase::SceneLoaded);
}

// Swaps scenes at once, without a builder. Roots created by callbacks of the old scene are placed
// in the new one and woken, so it may not be empty on return. SceneLoaded hooks are not run, and a
// pending load request remains.
Scene* World::newEmptyScene(const std::string& name, int buildIndex) {
    runHooks(FramePhase::SceneUnloading);
    auto next = std::make_unique<Scene>(name, buildIndex);
    teardownScene(activeScene_, next.get());
    sweepTasks();
    activeScene_ = std::move(next);
    listDirty_ = true;
    wakeRoots(*activeScene_);
    return activeScene_.get();
}

// Takes the objects down first, while clocks, hooks and statics still hold their values for the
// callbacks, and clears the rest afterwards. Registered hooks survive, and the id counters carry
// on.
void World::reset() {
    pendingLoad_.reset();
    runHooks(FramePhase::SceneUnloading);
    // An onDestroy of the kept set may make a root in the active scene, and the other way round.
    for (int round = 0; round < 64 && (activeScene_->rootCount() > 0 || keptScene_->rootCount() > 0); ++round) {
        teardownScene(activeScene_, nullptr);
        teardownScene(keptScene_, nullptr);
    }
    if (activeScene_->rootCount() > 0 || keptScene_->rootCount() > 0) {
        Log::error("Objects kept being made while the world was reset; the last ones are dropped");
        // These last objects are freed without onDisable or onDestroy.
        activeScene_->roots_.clear();
        keptScene_->roots_.clear();
    }
    flushDestroys();
    // Stops every remaining task, whoever owns it, before the list is cleared.
    for (auto& t : tasks_) t->stopRequested = true;
    sweepTasks();
    tasks_.clear();
    invokes_.clear();
    delayedDestroys_.clear();
    pendingStart_.clear();
    runHooks(FramePhase::Reset);
    StaticResets::runAll();
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    keptScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    listDirty_ = true;
    Time::deltaTime_ = 0;
    Time::unscaledDeltaTime_ = 0;
    Time::time_ = 0;
    Time::unscaledTime_ = 0;
    Time::realtime_ = 0;
    Time::fixedTime_ = 0;
    Time::fixedDeltaTime_ = 0.02f;
    Time::maximumDeltaTime_ = 1.0f / 3.0f;
    Time::timeScale_ = 1.0f;
    Time::frameCount_ = 0;
    Time::targetFrameRate_ = -1;
}

} // namespace engine
