#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/DeveloperSettings.h"

class CargoManager;

// The root of a cargo level: prepares the engine for the level, runs its
// start-up sequence and hands the level's managers to every level component.
class GameManager : public engine::Behaviour {
public:
    engine::Ref<Brackwell::Settings::DeveloperSettings> devSettings;
    // Runs once, two frames after the level's first frame.
    engine::PersistentEvent OnReadyEvent;

    static void Describe(engine::TypeInfo<GameManager>& t);

    // The level's GameManager: the registered one while it exists, else the
    // first active one in the loaded scenes, else none (a scene-bound lookup:
    // it never makes one). With none, a warning once a game, and the callers
    // count and generate nothing.
    static GameManager* Instance();
    // The CargoManager on the same object (cached); never null once the
    // level's root has one.
    ::CargoManager* CargoManager();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Initialize();

    engine::Ref<::CargoManager> _cargoManager;
    inline static engine::Ref<GameManager> _instance;
};
