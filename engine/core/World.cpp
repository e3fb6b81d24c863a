/*
 * Runs a world: it owns the game objects, advances the clock and takes them through the stages of
 * a frame in Step. Behaviours sit in one set of buckets per update pass, while starts, routines,
 * delayed calls and destruction have lists that their stage works off. Callbacks may create,
 * disable or destroy objects while these lists are being walked, so loops go by index, take
 * snapshots or hold Refs, and an unregistered behaviour leaves a null slot until CompactBuckets.
 * Destroy marks and queues; the freeing happens in RunDestruction.
 */
#include "engine/core/World.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"
#include "engine/core/RunningOwner.h"
#include "engine/core/RunState.h"
#include "engine/core/TypeRecord.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

World* g_current = nullptr;
// Tolerance for comparing sums of float frame times against a due time.
constexpr double kTimeEpsilon = 1e-5;
// Rounds of destruction an unloading scene gets before it is sealed.
constexpr int kUnloadRounds = 8;

}  // namespace

// Worlds nest: the new one becomes current and remembers the one before, together with its
// running-owner slot. The destructor puts both back, so worlds must go in the reverse order of
// their creation.
World::World() : _previous(g_current), _previousOwnerSlot(RunningOwnerScope::s_slot) {
    g_current = this;
    RunningOwnerScope::s_slot = &_runningOwner;
    RunState::StartAfresh();
}

World::~World() {
    // Objects go first, while this world is still current and its systems exist, because their
    // callbacks may use both.
    _tearingDown = true;
    // Every object gets its disable and destruction callbacks, scene by scene.
    for (Scene* s : _scenes.SearchOrder()) DestroyAllIn(s);
    DestroyAllIn(&_scenes.prototypeScene());
    // A coroutine handle does not free its frame when it goes away, so routines that are left must
    // be destroyed by hand.
    for (auto& r : _routines)
        if (r.handle) r.handle.destroy();
    _routines.clear();
    _systems.clear();
    _systemIndex.clear();
    _objects.clear();
    RunState::StartAfresh();
    g_current = _previous;
    RunningOwnerScope::s_slot = _previousOwnerSlot;
}

World& World::Current() {
    // Stops the program rather than return a reference to nothing; HasCurrent is the way to ask
    // first.
    if (!g_current) {
        Log::Error("No World exists: create an engine::World before using objects");
        std::abort();
    }
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    WorldSystem* raw = system.get();
    _systemIndex[type] = raw;
    // upper_bound places the system behind those of equal priority: adding another 10 to
    // priorities 0, 10, 20 gives 0, 10, new 10, 20. Lower numbers run first.
    auto pos = std::upper_bound(_systems.begin(), _systems.end(), raw->priority(),
                                [](int p, const std::unique_ptr<WorldSystem>& s) { return p < s->priority(); });
    _systems.insert(pos, std::move(system));
}

Scene* World::RunningScene() const {
    // The running behaviour's scene comes first, then the innermost scene context, then the active
    // scene. A null context on top falls through to the active scene, not to an outer context.
    if (_runningOwner) return _runningOwner->gameObject().scene();
    if (!_sceneContext.empty() && _sceneContext.back()) return _sceneContext.back();
    return _scenes.GetActiveScene();
}

// ---------------------------------------------------------------- the frame

void World::Step(float dt) {
    // Written as a negation so that NaN, which fails every comparison, becomes zero along with
    // negative times.
    if (!(dt >= 0.0f)) dt = 0.0f;
    Clock& c = _clock;
    c.unscaledDeltaTime = dt;
    // The cap applies before the scale, and to game time only. A frame of 1 s with a maximum of
    // 0.25 and a scale of 2 advances game time by 0.5 s but unscaledTime and realtime by 1 s.
    c.deltaTime = std::min(dt, c.maximumDeltaTime) * c.timeScale;
    c.frameCount++;
    c.time += c.deltaTime;
    c.unscaledTime += dt;
    c.realtime += dt;

    // Systems may be added while a stage runs: index, do not iterate.
    auto each = [this](auto fn) {
        for (size_t i = 0; i < _systems.size(); ++i) fn(*_systems[i]);
    };

    each([](WorldSystem& s) { s.OnFrameStart(); });
    each([](WorldSystem& s) { s.OnSceneOperations(); });
    // Starts come before the fixed steps and updates, so a behaviour started here gets its passes
    // in this same frame.
    RunStarts();
    RunFixedSteps(c.deltaTime);
    RunUpdates(kUpdate);
    each([](WorldSystem& s) { s.OnUpdate(); });
    each([](WorldSystem& s) { s.OnTweens(); });
    RunInvokes();
    // This pass covers frame, seconds, realtime and condition waits. Fixed-step and end-of-frame
    // waits have passes of their own.
    RunRoutines(WaitSpec::Kind::Frame, true);
    RunUpdates(kLateUpdate);
    each([](WorldSystem& s) { s.OnLateUpdate(); });
    each([](WorldSystem& s) { s.OnRender(); });
    RunRoutines(WaitSpec::Kind::EndOfFrame, false);
    // Late in the frame, so an object destroyed during an update still exists for the stages up to
    // here, though RunUpdates already skips it.
    RunDestruction();
    CompactBuckets();
    each([](WorldSystem& s) { s.OnFrameEnd(); });
}

void World::RunStarts() {
    if (_startQueue.empty()) return;
    std::vector<Ref<Behaviour>> batch;
    // Whatever the Start calls queue goes into the emptied queue and waits for a later frame.
    batch.swap(_startQueue);
    // Sorts by execution order, then by age. Behaviours that have died since go last, so that the
    // comparison stays consistent without reading them.
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        const Behaviour* x = a.get();
        const Behaviour* y = b.get();
        if (!x || !y) return x != nullptr && y == nullptr;
        if (x->_executionOrder != y->_executionOrder) return x->_executionOrder < y->_executionOrder;
        return x->_creationIndex < y->_creationIndex;
    });
    for (auto& ref : batch) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // Enabled during this frame's scene activation: first frame next frame.
        if (b->_queuedFrame >= _clock.frameCount) {
            // Step raises frameCount before this runs. A behaviour queued between frames at count
            // 5 starts in frame 6; one queued by a scene operation within frame 6 waits for frame
            // 7. Its _inStartQueue flag stays set, so QueueStart does not add it twice.
            _startQueue.push_back(ref);
            continue;
        }
        // Cleared before the checks: a behaviour disabled before its turn drops out here, and
        // enabling it again must be able to queue it anew.
        b->_inStartQueue = false;
        if (b->_started || b->_destroyPending || !b->_enabledState) continue;
        // Set before the call, so Start is not run a second time whatever it does.
        b->_started = true;
        Callbacks::Run(b, [b] { b->Start(); });
    }
}

void World::RunFixedSteps(float scaledDt) {
    Clock& c = _clock;
    // Time left over is carried to the next frame. With a step of 0.02, a frame of 0.05 runs two
    // steps and keeps 0.01; the next 0.05 makes 0.06 and runs three.
    c.fixedAccumulator += scaledDt;
    // The tolerance lets a sum that rounding left just short of a full step still count as one.
    // The remainder can then be slightly negative, which the clamp after the loop removes.
    while (c.fixedAccumulator + 1e-6f >= c.fixedDeltaTime) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        RunUpdates(kFixedUpdate);
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnFixedStep(c.fixedDeltaTime);
        // Cleared before the routines resume, so there Time::deltaTime reads the frame's value
        // again, not the fixed step.
        c.inFixedStep = false;
        RunRoutines(WaitSpec::Kind::FixedStep, false);
    }
    if (c.fixedAccumulator < 0.0f) c.fixedAccumulator = 0.0f;
}

void World::RunUpdates(Pass pass) {
    // The hot loop of the frame: no per-call allocation, the running owner
    // swapped in place.
    for (auto& [order, bucket] : _buckets[pass]) {
        // The size is read on each turn because a callback may register behaviours in this very
        // bucket. Those have not started yet, so this pass passes over them.
        for (size_t i = 0; i < bucket.size(); ++i) {
            Behaviour* b = bucket[i];
            if (!b || !b->_started || !b->_enabledState || b->_destroyPending) continue;
            const Component* previous = _runningOwner;
            _runningOwner = b;
            // A failing behaviour is logged and the pass goes on. The owner is put back after the
            // handlers, so it is restored on a throw too.
            try {
                if (pass == kUpdate) b->Update();
                else if (pass == kLateUpdate) b->LateUpdate();
                else b->FixedUpdate();
            } catch (const std::exception& e) {
                Log::Error(fmt::format("{} on '{}' threw: {}", b->TypeName(), b->gameObject().name, e.what()));
            } catch (...) {
                Log::Error(fmt::format("{} on '{}' threw", b->TypeName(), b->gameObject().name));
            }
            _runningOwner = previous;
        }
    }
}

// ---------------------------------------------------------------- behaviours

namespace {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// Which per-frame callbacks this behaviour's type overrides, read from its
// virtual table with GCC's bound-member extension, so that each pass only
// visits the behaviours that have work in it.
uint8_t OverriddenPasses(Behaviour& b) {
    using Fn = void (*)(Behaviour*);
    // The yardstick: a function that differs from this object's has been overridden.
    static Behaviour plain;
    struct Probe : Behaviour {
        static uint8_t Of(Behaviour& x, Behaviour& base) {
            // The bits must line up with Pass, since RegisterBehaviour tests 1u << pass.
            // Overriding Update and FixedUpdate gives 1 | 4 = 5.
            uint8_t mask = 0;
            if (reinterpret_cast<Fn>(x.*(&Probe::Update)) != reinterpret_cast<Fn>(base.*(&Probe::Update))) mask |= 1;
            if (reinterpret_cast<Fn>(x.*(&Probe::LateUpdate)) != reinterpret_cast<Fn>(base.*(&Probe::LateUpdate)))
                mask |= 2;
            if (reinterpret_cast<Fn>(x.*(&Probe::FixedUpdate)) != reinterpret_cast<Fn>(base.*(&Probe::FixedUpdate)))
                mask |= 4;
            return mask;
        }
    };
    return Probe::Of(b, plain);
}
#pragma GCC diagnostic pop
#else
// Elsewhere all three passes are assumed to be overridden, which costs calls to empty functions
// but misses none.
uint8_t OverriddenPasses(Behaviour&) { return 7; }
#endif

}  // namespace

void World::RegisterBehaviour(Behaviour& b) {
    // Needs a fully constructed behaviour: during a base constructor, typeid and the virtual table
    // would still show the base type. A type without a record gets order 0.
    const TypeRecord* record = TypeRegistry::Find(typeid(b));
    b._executionOrder = record ? record->ExecutionOrder() : 0;
    b._creationIndex = _nextCreationIndex++;
    b._passes = OverriddenPasses(b);
    for (int pass = 0; pass < kPassCount; ++pass) {
        if (!(b._passes & (1u << pass))) continue;
        auto& bucket = _buckets[pass][b._executionOrder];
        // The slot is remembered so that UnregisterBehaviour finds the entry without a search.
        b._slots[pass] = bucket.size();
        bucket.push_back(&b);
    }
    b._allSlot = _allBehaviours.size();
    _allBehaviours.push_back(&b);
}

void World::UnregisterBehaviour(Behaviour& b) {
    for (int pass = 0; pass < kPassCount; ++pass) {
        if (!(b._passes & (1u << pass))) continue;
        auto it = _buckets[pass].find(b._executionOrder);
        // The entry is nulled, not erased, because a pass may be walking this bucket by index and
        // erasing would make it skip a neighbour. The check that the slot still holds this
        // behaviour makes a repeated call harmless.
        if (it != _buckets[pass].end() && b._slots[pass] < it->second.size() && it->second[b._slots[pass]] == &b)
            it->second[b._slots[pass]] = nullptr;
    }
    if (b._allSlot < _allBehaviours.size() && _allBehaviours[b._allSlot] == &b) _allBehaviours[b._allSlot] = nullptr;
    _bucketsHaveHoles = true;
}

void World::CompactBuckets() {
    if (!_bucketsHaveHoles) return;
    _bucketsHaveHoles = false;
    for (int pass = 0; pass < kPassCount; ++pass)
        for (auto& [order, bucket] : _buckets[pass]) {
            // Erasing shifts later entries, so their remembered slots are rewritten: [A, null, C]
            // becomes [A, C] and C's slot goes from 2 to 1.
            std::erase(bucket, nullptr);
            for (size_t i = 0; i < bucket.size(); ++i) bucket[i]->_slots[pass] = i;
        }
    std::erase(_allBehaviours, nullptr);
    for (size_t i = 0; i < _allBehaviours.size(); ++i) _allBehaviours[i]->_allSlot = i;
}

void World::QueueStart(Behaviour& b) {
    // Start runs once in a behaviour's life, so switching it off and on queues nothing after that,
    // and one still waiting keeps its single entry.
    if (b._started || b._inStartQueue) return;
    b._inStartQueue = true;
    b._queuedFrame = _clock.frameCount;
    _startQueue.emplace_back(&b);
}

// ---------------------------------------------------------------- activation

void World::SyncComponent(Component& c) {
    // Brings one component into line with its object's active state and its own enabled flag.
    // Awake runs once, at the first activation even if the component is disabled; OnEnable and
    // OnDisable run only when the effective state changes, so calling this again without a change
    // does nothing.
    GameObject& go = c.gameObject();
    if (go._activeInHierarchy && !c._awoken) {
        // Made in a scene whose unload had to be cut short: it never wakes.
        if (_sealedScene && go._scene == _sealedScene) return;
        // The flag goes up before the callback, here and below, so a nested call from inside it
        // does not run the same callback twice.
        c._awoken = true;
        Callbacks::Run(&c, [&c] { c.Awake(); });
    }
    // Worked out after Awake, which may have disabled the component or deactivated the object.
    bool should = go._activeInHierarchy && c._awoken && c.enabledFlag();
    if (should && !c._enabledState) {
        c._enabledState = true;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) QueueStart(*b);
        Callbacks::Run(&c, [&c] { c.OnEnable(); });
    } else if (!should && c._enabledState) {
        c._enabledState = false;
        Callbacks::Run(&c, [&c] { c.OnDisable(); });
    }
}

namespace {
// Recomputes the active flag from the top down and lists the objects where it changed, parents
// before children. The two function pointers read and write members that this free function has no
// access to.
void UpdateFlags(GameObject& go, bool parentActive, std::vector<GameObject*>& changed,
                 bool (*dormant)(const GameObject&), void (*set)(GameObject&, bool)) {
    bool now = go.activeSelf() && parentActive && !dormant(go);
    // An unchanged object ends the descent: the objects below depend on it only through this flag,
    // so theirs hold as well.
    if (now == go.activeInHierarchy()) return;
    set(go, now);
    changed.push_back(&go);
    for (Transform* child : go.transform().children()) UpdateFlags(child->gameObject(), now, changed, dormant, set);
}
}  // namespace

void World::RefreshActive(GameObject& go) {
    Transform* parent = go._transform->parent();
    bool parentActive = parent ? parent->gameObject()._activeInHierarchy : true;
    std::vector<GameObject*> changed;
    // All flags of the subtree are settled before the first callback, so callbacks see the final
    // state and not one half updated.
    UpdateFlags(
        go, parentActive, changed, [](const GameObject& g) { return g._dormant; },
        [](GameObject& g, bool v) { g._activeInHierarchy = v; });
    for (GameObject* g : changed) {
        // Deactivating an object ends the routines of its behaviours, before their OnDisable runs.
        // SyncComponent alone, as when a single component is disabled, does not stop them.
        if (!g->_activeInHierarchy)
            for (auto& c : g->_components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutinesOf(*b);
        // Callbacks may add components: walk a snapshot.
        std::vector<Component*> comps;
        comps.reserve(g->_components.size());
        for (auto& c : g->_components) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->_gameObject == g) SyncComponent(*c);
    }
}

void World::MoveToScene(GameObject& root, Scene* scene) {
    // Changes the scene pointers only; the scenes' root lists are the caller's business, as in
    // Transform::SetParent.
    root._scene = scene;
    for (Transform* child : root.transform().children()) MoveToScene(child->gameObject(), scene);
}

GameObject& World::NewObject(const std::string& name, Scene* scene, Transform* parent, bool dormant) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject& go = *owned;
    // The map owns the object; scenes and transforms only point to it.
    _objects.emplace(&go, std::move(owned));
    // Set before RefreshActive, as a dormant object must not become active even for a moment.
    go._dormant = dormant;
    auto transform = std::unique_ptr<Component>(new Transform());
    go._transform = static_cast<Transform*>(transform.get());
    go.AttachComponent(std::move(transform), false);
    if (parent) {
        // The parent's scene wins over the scene argument, since a child lives where its parent
        // does.
        go._scene = parent->gameObject()._scene;
        go._transform->AttachTo(parent, -1);
    } else {
        go._scene = scene ? scene : _scenes.GetActiveScene();
        if (!go._scene) {
            // Every regular scene was unloaded: objects still need a home.
            go._scene = &_scenes.CreateScene("Untitled");
            _scenes.SetActiveScene(go._scene);
        }
        go._scene->AddRoot(&go);
    }
    // Comes after the scene and parent links are in place, because the active state depends on the
    // parent.
    RefreshActive(go);
    return go;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object, float delaySeconds) {
    // Marks at once and frees later. Until RunDestruction the memory stays valid, while the
    // pending mark already keeps updates and starts away.
    if (!object) return;
    if (delaySeconds > 0.0f) {
        // Due in game time, so pausing through timeScale holds it back. The object is not marked
        // as pending until then, and the Ref lets it go earlier by another route.
        _delayedDestroys.push_back({Ref<Object>(object), _clock.time + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->_destroyPending) return;
        // The whole subtree is marked, but only its top is queued: RunDestruction collects the
        // subtree again and so also sees children added in between.
        std::vector<GameObject*> subtree;
        CollectSubtree(*go, subtree);
        for (GameObject* g : subtree) {
            g->_destroyPending = true;
            for (auto& c : g->_components) c->_destroyPending = true;
        }
        _destroyQueue.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // An object must keep its transform, which the hierarchy, activation and freeing all go
        // through.
        if (dynamic_cast<Transform*>(c)) {
            Log::Warning(fmt::format("Destroying the Transform of '{}' is not allowed; destroy the object instead",
                                     c->gameObject().name));
            return;
        }
        if (c->_destroyPending) return;
        c->_destroyPending = true;
        _destroyQueue.push_back(c);
    } else {
        Log::Warning(fmt::format("Destroy: a {} cannot be destroyed", object->TypeName()));
    }
}

void World::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    // Works off the whole queue, so other pending objects and delayed destructions that are due go
    // as well.
    Destroy(object);
    RunDestruction();
}

void World::RunDestruction() {
    for (size_t i = 0; i < _delayedDestroys.size();) {
        // The index moves on only when an entry stays, since an erase brings the next one to the
        // same place.
        auto& d = _delayedDestroys[i];
        if (!d.target) {
            _delayedDestroys.erase(_delayedDestroys.begin() + i);
        } else if (_clock.time + kTimeEpsilon >= d.due) {
            // Taken before the erase, which ends the life of the entry d refers to.
            Object* target = d.target.get();
            _delayedDestroys.erase(_delayedDestroys.begin() + i);
            Destroy(target);
        } else {
            ++i;
        }
    }

    // Callbacks may call Destroy, so rounds go on until none adds anything.
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        // Held as Refs, because freeing one entry can free another: with a child and its parent
        // both queued, the child may be gone when its turn comes.
        for (Object* o : _destroyQueue) batch.emplace_back(o);
        _destroyQueue.clear();
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                std::vector<GameObject*> subtree;
                CollectSubtree(*go, subtree);
                std::vector<Ref<GameObject>> alive(subtree.begin(), subtree.end());
                // First the entire subtree is disabled, then it gets OnDestroy, so no OnDestroy in
                // it runs while a relative is still enabled.
                for (GameObject* g : subtree) {
                    g->_activeInHierarchy = false;
                    for (auto& c : g->_components) {
                        if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutinesOf(*b);
                        if (c->_enabledState) {
                            c->_enabledState = false;
                            Component* raw = c.get();
                            Callbacks::Run(raw, [raw] { raw->OnDisable(); });
                        }
                    }
                }
                for (auto& g : alive) {
                    // An OnDisable or an earlier OnDestroy may have freed this object already.
                    if (!g) continue;
                    std::vector<Component*> comps;
                    for (auto& c : g->_components) comps.push_back(c.get());
                    for (Component* c : comps)
                        if (c->_awoken) Callbacks::Run(c, [c] { c->OnDestroy(); });
                }
                if (ref) FreeObject(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject& owner = c->gameObject();
                if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(*b);
                if (c->_enabledState) {
                    c->_enabledState = false;
                    Callbacks::Run(c, [c] { c->OnDisable(); });
                }
                if (c->_awoken) Callbacks::Run(c, [c] { c->OnDestroy(); });
                // The callbacks may have led to the component being freed already; then nothing is
                // left to remove.
                if (!ref) continue;
                // The buckets hold plain pointers, so the behaviour leaves them before the erase
                // below frees it.
                if (auto* b = dynamic_cast<Behaviour*>(c)) UnregisterBehaviour(*b);
                auto& list = owner._components;
                auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

void World::FreeObject(GameObject& go) {
    // A copy, because each child detaches itself from the original list while being freed. Runs no
    // OnDisable or OnDestroy; RunDestruction has done that by now.
    std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children) FreeObject(child->gameObject());
    for (auto& c : go._components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            StopRoutinesOf(*b);
            UnregisterBehaviour(*b);
        }
    go._transform->Detach();
    // After Detach the parent is null for a former child too. RemoveRoot then finds nothing, as
    // only roots are in the scene's list.
    if (!go._transform->parent() && go._scene) go._scene->RemoveRoot(&go);
    // Drops the owning pointer: go is gone after this line.
    _objects.erase(&go);
}

void World::DestroyAllIn(Scene* scene) {
    if (!scene) return;
    // The dying objects' disable and destruction callbacks run as their own
    // components, so what they make joins this scene: destroy until no root
    // is left, or it would outlive the scene. Objects that keep making more
    // get a few rounds; then the scene is sealed, what is made in it never
    // wakes, and so it goes in the next round without callbacks.
    Scene* outerSealed = _sealedScene;
    // Rounds 0 to 7 are ordinary. Round 8 seals the scene first, then destroys what is there with
    // its usual callbacks; anything those make stays asleep and goes in round 9.
    for (int round = 0; !scene->roots().empty(); ++round) {
        if (round == kUnloadRounds) {
            Log::Error(fmt::format("Scene '{}': objects kept making new objects while it was unloaded; what is "
                                   "made in it from now on never wakes",
                                   scene->name()));
            _sealedScene = scene;
        }
        std::vector<GameObject*> roots = scene->roots();
        for (GameObject* root : roots) {
            // A root already on its way out but in no queue (a child set free
            // from a dying parent) is queued here, or it would never go.
            if (!root->_destroyPending) Destroy(root);
            else if (std::find(_destroyQueue.begin(), _destroyQueue.end(), root) == _destroyQueue.end())
                _destroyQueue.push_back(root);
        }
        RunDestruction();
    }
    // Restored, not cleared, as a callback during one unload may unload another scene.
    _sealedScene = outerSealed;
    CompactBuckets();
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
    // Runs the routine's first step right away, up to its first wait, before returning. An empty
    // routine, an inactive object or an owner about to be destroyed gives an empty handle.
    if (!routine) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.isDestroyPending()) {
        Log::Warning(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                                 owner.gameObject().name));
        return {};
    }
    RoutineRecord r;
    r.id = _nextRoutineId++;
    // From here on the record owns the coroutine frame, and ResumeRoutine, StopRoutine or the
    // destructor must destroy it.
    r.handle = routine.Release();
    r.owner = &owner;
    r.ownerRef = Ref<Behaviour>(&owner);
    _routines.push_back(std::move(r));
    // Kept apart because the first step may start other routines and move the records.
    uint64_t id = _routines.back().id;
    ResumeRoutine(_routines.size() - 1);
    return {id};
}

void World::ResumeRoutine(size_t index) {
    Routine::Handle h = _routines[index].handle;
    Behaviour* owner = _routines[index].owner;
    // While this is set, StopRoutine only marks the record: a coroutine that stops itself must not
    // have its frame destroyed under it.
    _routines[index].running = true;
    Callbacks::Run(owner, [h] { h.resume(); });
    RoutineRecord& r = _routines[index];  // the vector may have grown
    r.running = false;
    // Either the routine ran to its end or it was stopped during this step. An exception it left
    // in the promise is rethrown here just to log its message.
    if (h.done() || r.stopped) {
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                Log::Error(fmt::format("{}: routine failed: {}", owner->TypeName(), e.what()));
            } catch (...) {
                Log::Error(fmt::format("{}: routine failed", owner->TypeName()));
            }
        }
        h.destroy();
        // The empty record stays in the vector, as a pass may be indexing it; RunRoutines sweeps
        // it out at its end.
        r.handle = {};
        r.stopped = true;
        return;
    }
    WaitSpec& w = h.promise().wait;
    r.kind = w.kind;
    r.issueFrame = _clock.frameCount;
    // Ties the wait to the current pass. If it is issued during pass 7, RunRoutines skips it there
    // (7 >= 7) and first considers it in pass 8, so one pass cannot resume a routine twice.
    r.issueSerial = _serial;
    r.condition = std::move(w.condition);
    // Seconds follow game time and stand still at timeScale 0; Realtime goes on regardless.
    if (w.kind == WaitSpec::Kind::Seconds) r.until = _clock.time + w.seconds;
    else if (w.kind == WaitSpec::Kind::Realtime) r.until = _clock.realtime + w.seconds;
}

void World::RunRoutines(WaitSpec::Kind pass, bool framePass) {
    uint64_t passSerial = ++_serial;
    // Routines started during this pass land beyond n and have already run their first step.
    size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = _routines[i];
        if (!r.handle || r.stopped || r.running || r.issueSerial >= passSerial) continue;
        if (!r.ownerRef) {
            StopRoutine(r.id);
            continue;
        }
        // Frame-pass waits last at least until the next frame, so even a wait of 0 seconds gives
        // up the rest of this one.
        bool nextFrame = _clock.frameCount > r.issueFrame;
        bool due = false;
        if (framePass) {
            switch (r.kind) {
                case WaitSpec::Kind::Frame: due = nextFrame; break;
                case WaitSpec::Kind::Seconds: due = nextFrame && _clock.time + kTimeEpsilon >= r.until; break;
                case WaitSpec::Kind::Realtime: due = nextFrame && _clock.realtime + kTimeEpsilon >= r.until; break;
                case WaitSpec::Kind::Condition:
                    if (nextFrame) {
                        // Copied because the condition may start a routine, which can move the
                        // records and leave r dangling. An empty condition is never due.
                        auto cond = r.condition;
                        Callbacks::Run(r.owner, [&due, &cond] { due = cond && cond(); });
                    }
                    break;
                default: break;
            }
        } else {
            // These waits may end in the frame that issued them: an end-of-frame wait made in
            // Update resumes at the end of that frame.
            due = r.kind == pass;
        }
        // Looked up by index again, since the condition may have moved the records or stopped this
        // routine.
        if (due && !_routines[i].stopped) ResumeRoutine(i);
    }
    // Passes never nest, so no routine is mid-step here.
    std::erase_if(_routines, [](const RoutineRecord& r) { return !r.handle && !r.running; });
}

void World::StopRoutine(uint64_t id) {
    for (auto& r : _routines) {
        if (r.id != id) continue;
        if (r.stopped) return;
        // A waiting routine is destroyed on the spot, which also destroys its locals. One in
        // mid-step is only marked, and ResumeRoutine destroys it once the step returns. The record
        // is not erased, as callers may be walking the vector.
        r.stopped = true;
        if (!r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
        return;
    }
}

void World::StopRoutinesOf(const Behaviour& owner) {
    for (auto& r : _routines)
        if (r.owner == &owner && !r.stopped) StopRoutine(r.id);
}

bool World::IsRoutineRunning(uint64_t id) const {
    for (auto& r : _routines)
        if (r.id == id) return !r.stopped && (r.handle || r.running);
    return false;
}

// ---------------------------------------------------------------- delayed calls

void World::ScheduleInvoke(Behaviour& owner, std::string key, std::function<void()> fn, float seconds,
                           float repeat) {
    InvokeRecord r;
    r.owner = Ref<Behaviour>(&owner);
    r.ownerKey = &owner;
    r.key = std::move(key);
    r.fn = std::move(fn);
    // A negative delay counts as zero. Together with issueFrame this means a call does not run in
    // the frame that scheduled it.
    r.due = _clock.time + std::max(0.0f, seconds);
    r.repeat = repeat;
    // Ever-growing numbers keep the vector sorted by order, which the binary search in RunInvokes
    // depends on.
    r.order = _nextInvokeOrder++;
    r.issueFrame = _clock.frameCount;
    _invokes.push_back(std::move(r));
}

void World::CancelInvoke(const Behaviour& owner, const std::string& key) {
    // Only marks the records, so it may be called from a running invoke; an empty key matches all
    // calls of the owner.
    for (auto& r : _invokes)
        if (r.ownerKey == &owner && (key.empty() || r.key == key)) r.cancelled = true;
}

bool World::IsInvoking(const Behaviour& owner, const std::string& key) const {
    for (auto& r : _invokes)
        if (!r.cancelled && r.owner && r.ownerKey == &owner && (key.empty() || r.key == key)) return true;
    return false;
}

void World::RunInvokes() {
    if (_invokes.empty()) return;
    std::vector<std::pair<double, uint64_t>> due;  // (due time, order), earliest first
    // Collects what is due before calling anything, so a repeating call runs at most once per
    // frame, however far behind it is.
    for (auto& r : _invokes)
        if (!r.cancelled && r.owner && _clock.frameCount > r.issueFrame && _clock.time + kTimeEpsilon >= r.due)
            due.push_back({r.due, r.order});
    std::sort(due.begin(), due.end());
    for (auto& [when, order] : due) {
        // Records stay sorted by order (they are appended), but a call may
        // append more and move them: look each one up again.
        auto it = std::lower_bound(_invokes.begin(), _invokes.end(), order,
                                   [](const InvokeRecord& r, uint64_t o) { return r.order < o; });
        if (it == _invokes.end() || it->order != order || it->cancelled || !it->owner) continue;
        Behaviour* owner = it->owner.get();
        // Copied because the call may schedule more and move the record it came from.
        std::function<void()> fn = it->fn;
        // The next time counts from the due time, not from now, so late frames do not add up: due
        // at 1.0 with a repeat of 0.5 and run at 1.03, it is next due at 1.5. Updated before the
        // call, so the callback can still cancel its own repetition.
        if (it->repeat > 0.0f) it->due += std::max(it->repeat, 0.0001f);
        else it->cancelled = true;
        Callbacks::Run(owner, fn);
    }
    std::erase_if(_invokes, [](const InvokeRecord& r) { return r.cancelled || !r.owner; });
}

// ---------------------------------------------------------------- application

void World::BroadcastApplicationPause(bool paused) {
    // By index with the size read anew, since a callback may register behaviours; null slots
    // belong to unregistered ones. Disabled behaviours are not told.
    for (size_t i = 0; i < _allBehaviours.size(); ++i)
        if (Behaviour* b = _allBehaviours[i]; b && b->_enabledState) Callbacks::ApplicationPause(*b, paused);
}

void World::BroadcastApplicationQuit() {
    for (size_t i = 0; i < _allBehaviours.size(); ++i)
        if (Behaviour* b = _allBehaviours[i]; b && b->_enabledState) Callbacks::ApplicationQuit(*b);
}

}  // namespace engine
