#pragma once

namespace engine {

class Component;
class GameObject;
class Object;
class World;

// Makes `owner` the owner of the code that runs until the scope ends: new
// root objects made meanwhile join the owner's scene. Scopes nest, so the
// innermost owner wins (a listener called from another scene's raise runs as
// itself). A scope without an owner, or without a world, changes nothing.
// Inline, because every raise of a channel opens one per component listener.
class RunningOwnerScope {
public:
    // What code of an object runs as, worked out once when the object is
    // named: a component as itself, a game object as its transform (looked up
    // when the code runs, since an interface rect replaces the transform),
    // anything else (an asset) as nobody. Valid only while the object lives.
    class Owner {
    public:
        Owner() = default;
        explicit operator bool() const { return _component || _object; }

    private:
        friend class RunningOwnerScope;
        const Component* _component = nullptr;
        const GameObject* _object = nullptr;
    };
    static Owner OwnerOf(const Object* object);

    explicit RunningOwnerScope(const Component* owner) {
        if (!owner || !s_slot) return;
        _slot = s_slot;
        _previous = *_slot;
        *_slot = owner;
    }
    explicit RunningOwnerScope(Owner owner)
        : RunningOwnerScope(owner._component ? owner._component : TransformOf(owner._object)) {}
    ~RunningOwnerScope() {
        if (_slot) *_slot = _previous;
    }
    RunningOwnerScope(const RunningOwnerScope&) = delete;
    RunningOwnerScope& operator=(const RunningOwnerScope&) = delete;

private:
    friend class World;
    static const Component* TransformOf(const GameObject* object);
    // The current world's running owner; the world points it at its own
    // while it is the current one.
    inline static const Component** s_slot = nullptr;

    const Component** _slot = nullptr;
    const Component* _previous = nullptr;
};

}  // namespace engine
