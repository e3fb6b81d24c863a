#pragma once
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeName.h"

namespace Brackwell::Utilities {

// Base of the global services: components that exist once for the whole run
// and survive scene loads. A service declares itself as Singleton<Itself> and
// is reached through Instance(), which finds or creates it, so a service works
// whether a scene places it or not.
//
// The wake-up step registers the first copy and marks its object to survive
// scene loads. A later copy (a scene loaded again that holds the service too)
// destroys its own object; it is also deactivated at once, so nothing on it
// enables, subscribes to channels or runs the service's own wake-up work in
// the rest of the frame before the destruction lands. Services therefore put
// their wake-up work in AwakeInstance(), which only the registered copy runs.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // The registered service; else the first active one in the loaded scenes;
    // else a new object named after the class. Null only while the
    // application quits and no service is left (nothing is created then).
    static T* Instance() {
        if (T* alive = Registered()) return alive;
        for (T* found : engine::FindObjectsOfType<T>()) {
            if (found->isDestroyPending()) continue;
            _instance = engine::Ref<T>(found);
            return found;
        }
        if (engine::Application::isQuitting()) return nullptr;
        engine::GameObject& go = engine::GameObject::Create(engine::ShortTypeName<T>());
        // Adding it wakes it, which registers it and keeps it across loads.
        T& created = go.AddComponent<T>();
        _instance = engine::Ref<T>(&created);
        return &created;
    }

    // True for the copy that Instance() hands out.
    bool IsRegisteredInstance() const { return Registered() == this; }

protected:
    void Awake() final {
        T* registered = Registered();
        if (registered && registered != this) {
            if (&registered->gameObject() == &gameObject()) {
                // Two copies on one object: only this component goes.
                SetEnabled(false);
                engine::Destroy(this);
                return;
            }
            // Deactivate first: the destruction lands at the end of the frame
            // and the duplicate must not act as a second service until then.
            gameObject().SetActive(false);
            engine::Destroy(&gameObject());
            return;
        }
        _instance = engine::Ref<T>(static_cast<T*>(this));
        engine::DontDestroyOnLoad(gameObject());
        AwakeInstance();
    }

    // The service's own wake-up work, after registration; never run by a
    // duplicate.
    virtual void AwakeInstance() {}

private:
    // A service whose destruction is pending counts as gone, so a
    // replacement waking in the same frame is not taken for a duplicate.
    static T* Registered() {
        T* t = _instance.get();
        return t && !t->isDestroyPending() ? t : nullptr;
    }

    inline static engine::Ref<T> _instance;
};

}  // namespace Brackwell::Utilities
