#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneList.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// Owns every object and runs the frame. There is one current world at a
// time; the app makes one, each test makes its own. Making one starts a new
// game: every part of the run state outside the world starts afresh
// (RunState), and again when the world ends.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // True while the world destroys everything at its end: systems can skip
    // work (exits, notifications) that only matters to a world that goes on.
    bool isTearingDown() const { return _tearingDown; }

    // One frame of `dt` seconds of real time.
    void Step(float dt);

    Clock& clock() { return _clock; }
    const Clock& clock() const { return _clock; }
    // Where objects live; loading scenes is the scene layer's SceneManager,
    // a system of the world.
    SceneList& sceneList() { return _scenes; }
    const SceneList& sceneList() const { return _scenes; }

    template <class T>
    T& GetSystem() {
        auto it = _systemIndex.find(typeid(T));
        if (it != _systemIndex.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        AddSystem(typeid(T), std::move(sys));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = _systemIndex.find(typeid(T));
        return it == _systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The scene new root objects join: the scene of the innermost owner of
    // the running code (a component's callback, a listener that is a
    // component, an owned tween's callback), else the scene being built,
    // else the active scene.
    Scene* RunningScene() const;
    void PushRunningScene(Scene* scene) { _sceneContext.push_back(scene); }
    void PopRunningScene() { _sceneContext.pop_back(); }

    // ---- objects (used by GameObject, Objects.h and the scene layer) ----
    GameObject& NewObject(const std::string& name, Scene* scene, Transform* parent, bool dormant);
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyImmediate(Object* object);
    // Re-evaluates activation below `go` and runs wake-up, enable and disable.
    void RefreshActive(GameObject& go);
    // Enable or disable one component to match its object and flag.
    void SyncComponent(Component& c);
    void MoveToScene(GameObject& root, Scene* scene);
    const std::unordered_map<GameObject*, std::unique_ptr<GameObject>>& objects() const { return _objects; }
    int objectCount() const { return static_cast<int>(_objects.size()); }

    // ---- routines ----
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(const Behaviour& owner);
    bool IsRoutineRunning(uint64_t id) const;

    // ---- delayed calls ----
    void ScheduleInvoke(Behaviour& owner, std::string key, std::function<void()> fn, float seconds, float repeat);
    void CancelInvoke(const Behaviour& owner, const std::string& key);
    bool IsInvoking(const Behaviour& owner, const std::string& key) const;

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Frees everything now (scene unloads, world teardown), including what
    // the dying objects' callbacks make in the scene meanwhile.
    void DestroyAllIn(Scene* scene);

private:
    friend class Behaviour;
    friend class GameObject;

    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void QueueStart(Behaviour& b);

    void RunStarts();
    void RunFixedSteps(float dt);
    enum Pass { kUpdate, kLateUpdate, kFixedUpdate, kPassCount };
    void RunUpdates(Pass pass);
    void RunInvokes();
    void RunRoutines(WaitSpec::Kind kinds, bool anyTimed);
    void ResumeRoutine(size_t index);
    void RunDestruction();
    void FreeObject(GameObject& go);
    void CollectSubtree(GameObject& go, std::vector<GameObject*>& out);
    void CompactBuckets();

    struct RoutineRecord {
        uint64_t id = 0;
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        Ref<Behaviour> ownerRef;
        WaitSpec::Kind kind = WaitSpec::Kind::Frame;
        double until = 0.0;
        std::function<bool()> condition;
        int issueFrame = 0;
        uint64_t issueSerial = 0;
        bool running = false;
        bool stopped = false;
    };
    struct InvokeRecord {
        Ref<Behaviour> owner;
        const Behaviour* ownerKey = nullptr;
        std::string key;
        std::function<void()> fn;
        double due = 0.0;
        float repeat = -1.0f;
        uint64_t order = 0;
        int issueFrame = 0;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    Clock _clock;
    SceneList _scenes;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> _objects;
    // Per pass, by execution order: the behaviours that override that pass.
    std::map<int, std::vector<Behaviour*>> _buckets[kPassCount];
    std::vector<Behaviour*> _allBehaviours;  // for broadcasts, in creation order
    bool _bucketsHaveHoles = false;
    std::vector<Ref<Behaviour>> _startQueue;
    uint64_t _nextCreationIndex = 1;
    std::vector<Object*> _destroyQueue;  // valid until the end of the frame
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<RoutineRecord> _routines;
    uint64_t _nextRoutineId = 1;
    uint64_t _serial = 1;
    std::vector<InvokeRecord> _invokes;
    uint64_t _nextInvokeOrder = 1;
    std::vector<Scene*> _sceneContext;
    const Component* _runningOwner = nullptr;
    // A scene whose unload goes on too long: what is made in it never wakes.
    Scene* _sealedScene = nullptr;
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::unordered_map<std::type_index, WorldSystem*> _systemIndex;
    World* _previous = nullptr;
    const Component** _previousOwnerSlot = nullptr;
    bool _tearingDown = false;
};

}  // namespace engine
