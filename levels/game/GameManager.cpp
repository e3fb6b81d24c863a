#include "levels/game/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/RunState.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/LevelEvents.h"
#include "levels/game/CargoManager.h"

using Brackwell::Events::LevelEvents;
using Brackwell::Utilities::Debuggers::CustomLogger;

namespace {
bool g_warnedNoLevel = false;  // once a game
}  // namespace

void GameManager::Describe(engine::TypeInfo<GameManager>& t) {
    t.Base<engine::Behaviour>().Field("devSettings", &GameManager::devSettings).Field("OnReadyEvent",
                                                                                      &GameManager::OnReadyEvent);
}

GameManager* GameManager::Instance() {
    if (_instance) return _instance.get();
    if (auto* found = engine::FindObjectOfType<GameManager>()) {
        _instance = found;
        return found;
    }
    // No level root is loaded (a goal or a generator outside a level). Making
    // one would start a level's lifecycle in a scene that is no level.
    if (!g_warnedNoLevel) {
        g_warnedNoLevel = true;
        engine::Log::Warning("No GameManager in the loaded scenes: level components outside a level root count "
                             "and generate nothing");
    }
    return nullptr;
}

::CargoManager* GameManager::CargoManager() {
    if (!_cargoManager) _cargoManager = GetComponent<::CargoManager>();
    return _cargoManager.get();
}

void GameManager::Awake() {
    // Up to 500 cargo items may each shrink away with a tween of their own.
    engine::Tweens::SetCapacity(2000, 500);
    if (devSettings) engine::Application::SetTargetFrameRate(devSettings->targetFrameRate);

    if (!_instance) {
        _instance = this;
    } else if (_instance.get() != this) {
        // One root per level: a second one removes itself with its managers.
        engine::Destroy(&gameObject());
    }
}

void GameManager::Start() {
    LevelEvents::Loaded();
    StartRoutine(Initialize());
}

engine::Routine GameManager::Initialize() {
    CustomLogger::Log(this, "Initializing...");
    _cargoManager = GetComponent<::CargoManager>();
    co_await engine::NextFrame();
    // The frame in which the transport manager (when the level has one) is
    // looked up; the ready listeners follow a frame later.
    co_await engine::NextFrame();
    OnReadyEvent.Invoke();
    LevelEvents::Started();
    CustomLogger::Log(this, "Initialized!");
}

ENGINE_COMPONENT(GameManager)
ENGINE_RUN_STATE([] { g_warnedNoLevel = false; })
