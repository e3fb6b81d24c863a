/*
 * Takes the player from the shop to a level and back while the shop scene stays loaded. A request
 * first passes the checks on settings and scene name, which refuse it with a warning while nothing
 * has changed yet; StartSequence then runs LoadSceneSequence, a routine that hides or shows the
 * listed units, drives the engine's scene operation and raises the events in a fixed order. Units
 * enter and leave the list on their own calls. Whether the trip is a VIP job is kept apart from
 * all this, in a flag set by button clicks.
 */
#include "shop/managers/ShopContinuityManager.h"

#include "framework/ui/LevelEndUI.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ContinuityUnit.h"

#include <fmt/format.h>

#include <algorithm>

namespace Shop::Managers {

using Brackwell::Events::UIEvents;
using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;

void ShopContinuityManager::Describe(engine::TypeInfo<ShopContinuityManager>& type) {
    type.Base<engine::Behaviour>()
        .Field("levelSettings", &ShopContinuityManager::levelSettings)
        .Field("testScene", &ShopContinuityManager::testScene)
        .Operation("LoadSceneAdditive", &ShopContinuityManager::LoadSceneAdditive)
        .Operation("UnloadScene", &ShopContinuityManager::UnloadScene)
        .Operation("LoadShop", &ShopContinuityManager::LoadShop)
        .Operation("DestroyAllObjectsToDisable", &ShopContinuityManager::DestroyAllObjectsToDisable);
}

void ShopContinuityManager::AwakeInstance() {
    _existing = engine::Ref<ShopContinuityManager>(this);
    // The level-end screen lives in the framework and asks through this
    // whether the running trip is a VIP job.
    Brackwell::UI::LevelEndUI::SetJobForVIPQuery([] {
        // The query captures nothing and looks the manager up on each call, so it holds no pointer
        // to this object and answers false when no manager is registered.
        ShopContinuityManager* manager = Existing();
        return manager && manager->IsJobForVIP();
    });
}

void ShopContinuityManager::OnEnable() {
    UIEvents::OnAcceptVIPJobClicked.Add(this, &ShopContinuityManager::OnAcceptVIPJobClicked);
    UIEvents::OnRefillButtonClicked.Add(this, &ShopContinuityManager::OnRefillButtonClicked);
}

void ShopContinuityManager::OnDisable() {
    UIEvents::OnAcceptVIPJobClicked.Remove(this, &ShopContinuityManager::OnAcceptVIPJobClicked);
    UIEvents::OnRefillButtonClicked.Remove(this, &ShopContinuityManager::OnRefillButtonClicked);
}

// Only the two click handlers write the flag. It therefore outlasts the end of the level, when the
// level-end screen asks for it, and a retry keeps it as it was.
void ShopContinuityManager::OnAcceptVIPJobClicked(::Shop::Actors::Customers::Base::CustomerSettings*) {
    _isJobForVIP = true;
}

void ShopContinuityManager::OnRefillButtonClicked(::Shop::Products::Base::ShopMachineSettings*) {
    _isJobForVIP = false;
}

// The asset found is stored in levelSettings, so later calls return at the first test and the
// fallback is reported once. If nothing is found, each request looks and warns again.
bool ShopContinuityManager::EnsureSettings() {
    if (levelSettings) return true;
    // A manager made on demand has no settings; the game's own asset serves.
    levelSettings = engine::Resources::Load<LevelSettingsAsset>(LevelSettingsAsset::kResourcePath, true);
    if (levelSettings) {
        CustomLogger::LogWarning(this, fmt::format("No LevelSettings assigned: using {}", LevelSettingsAsset::kResourcePath));
        return true;
    }
    CustomLogger::LogWarning(this, fmt::format("No LevelSettings assigned nor found at {}: the request is refused",
                                               LevelSettingsAsset::kResourcePath));
    return false;
}

// An empty result means refused and already logged, so callers just return. `what` is only the
// verb put into the log text.
std::string ShopContinuityManager::ResolveScene(const std::string& sceneName, const char* what) {
    std::string name = sceneName.empty() ? testScene : sceneName;
    if (name.empty()) {
        CustomLogger::LogWarning(this, fmt::format("Failed to {} a scene with no name: no test scene is set. Aborting.", what));
        return {};
    }
    // Refused here, before anything is hidden or announced, so the shop stays
    // as it is and usable.
    if (!engine::ProjectSettings::HasScene(name)) {
        CustomLogger::LogWarning(this, fmt::format("Failed to {} {} because it is not in the scene catalogue. Aborting.",
                                                   what, name));
        return {};
    }
    return name;
}

void ShopContinuityManager::LoadSceneAdditive(const std::string& sceneName) {
    if (!EnsureSettings()) return;
    std::string name = ResolveScene(sceneName, "load");
    if (name.empty()) return;
    StartSequence(true, name);
}

// Asks whether the scene is loaded now rather than whether the catalogue has it, since an unload
// needs a live scene. An empty name falls back to the test scene just as in the load, so a trip
// begun with no name ends on the same scene.
void ShopContinuityManager::UnloadScene(const std::string& sceneName) {
    if (!EnsureSettings()) return;
    std::string name = sceneName.empty() ? testScene : sceneName;
    if (!IsSceneActive(name)) {
        CustomLogger::LogWarning(this, "Failed to unload " + name + " because it is not loaded. Aborting.");
        return;
    }
    StartSequence(false, name);
}

void ShopContinuityManager::LoadShop(int index) {
    if (!EnsureSettings()) return;
    const auto& levels = levelSettings->levels;
    if (levels.empty()) {
        CustomLogger::LogWarning(this, fmt::format("{} lists no shop scene in its levels: the shop cannot be loaded",
                                                   levelSettings->path()));
        return;
    }
    // The empty list had to be turned away first: last would be -1, and std::clamp is undefined
    // when its upper bound is below the lower. With 3 levels, index 5 becomes 2 and -1 becomes 0.
    int last = static_cast<int>(levels.size()) - 1;
    std::string name = ResolveScene(levels[std::clamp(index, 0, last)], "load");
    if (name.empty()) return;
    if (IsSceneActive(name)) {
        CustomLogger::LogWarning(this, "Failed to load " + name + " because it is already loaded. Aborting.");
        return;
    }
    engine::World::Current().GetSystem<engine::SceneManager>().LoadSceneAsync(name, engine::LoadSceneMode::Single);
}

// Being const, this can't fetch the fallback asset; without settings or a current world the answer
// is false.
bool ShopContinuityManager::IsTutorialLevel() const {
    if (!levelSettings || !engine::World::HasCurrent()) return false;
    engine::Scene* active = engine::World::Current().GetSystem<engine::SceneManager>().GetActiveScene();
    return active && active->name() == levelSettings->tutorial;
}

bool ShopContinuityManager::IsSceneActive(const std::string& sceneName) const {
    engine::SceneManager& scenes = engine::World::Current().GetSystem<engine::SceneManager>();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        engine::Scene* scene = scenes.GetSceneAt(i);
        if (scene && scene->isLoaded() && scene->name() == sceneName) return true;
    }
    return false;
}

void ShopContinuityManager::AddToList(ContinuityUnit* unit) {
    if (!unit) return;
    // A unit that adds itself twice stays listed once, so one removal is enough.
    for (const auto& listed : _units)
        if (listed.get() == unit) return;
    _units.emplace_back(unit);
}

// Called by units during their own destruction, hence the match on raw() where AddToList compares
// get(). A unit that isn't listed is ignored.
void ShopContinuityManager::RemoveFromList(ContinuityUnit* unit) {
    auto it = std::find_if(_units.begin(), _units.end(), [unit](const auto& listed) { return listed.raw() == unit; });
    if (it != _units.end()) _units.erase(it);
}

// Loops over a copy because each destruction may call RemoveFromList, which erases from _units and
// would upset a loop running over it. DisableObjects and EnableObjects copy the list for the same
// kind of reason.
void ShopContinuityManager::DestroyAllObjectsToDisable() {
    // Each unit leaves the list at its own destruction.
    for (const auto& unit : std::vector<engine::Ref<ContinuityUnit>>(_units))
        if (unit) engine::Destroy(unit.get());
}

void ShopContinuityManager::DisableObjects() {
    for (const auto& unit : std::vector<engine::Ref<ContinuityUnit>>(_units))
        if (unit) unit->DisableObject();
}

void ShopContinuityManager::EnableObjects() {
    for (const auto& unit : std::vector<engine::Ref<ContinuityUnit>>(_units))
        if (unit) unit->EnableObject();
}

void ShopContinuityManager::KillTweens() {
    int killed = engine::Tweens::KillAll();
    CustomLogger::Log(this, fmt::format("Killed tweens: {}", killed));
}

void ShopContinuityManager::StartSequence(bool leaveShop, const std::string& sceneName) {
    _sequence = StartRoutine(LoadSceneSequence(leaveShop, sceneName));
}

void ShopContinuityManager::ReopenShop() {
    EnableObjects();
    ShopEvents::ShopActive();
    ShopEvents::ShopOpen();
}

// The name is taken by value so that the routine owns it: the caller's string is a local that is
// gone by the time the routine resumes after its first wait.
engine::Routine ShopContinuityManager::LoadSceneSequence(bool leaveShop, std::string sceneName) {
    // Tweens go before OnLoadStarted is raised, so those its listeners start in answer are not
    // killed with the rest.
    KillTweens();
    OnLoadStarted.Raise(leaveShop);
    // Listeners of OnLoadStarted get this time before anything is hidden, shown or unloaded.
    co_await engine::WaitForSeconds(levelSettings ? levelSettings->delayFromLoadingScene : 0.0f);

    engine::SceneManager& scenes = engine::World::Current().GetSystem<engine::SceneManager>();
    if (leaveShop) {
        if (IsSceneActive(sceneName)) {
            // A retry: the level just played goes first.
            engine::AsyncOperationPtr unload = scenes.UnloadSceneAsync(sceneName);
            co_await *unload;
        }
        DisableObjects();
        ShopEvents::ShopInactive();
        _progress = 0.0f;
        _operation = scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
        _operation->allowSceneActivation = false;
    } else {
        _progress = 0.0f;
        _operation = scenes.UnloadSceneAsync(sceneName);
    }

    // The engine holds a load at 0.9 until activation is allowed; the shown
    // value rises by at most 0.5 a second, so a load lasts at least two
    // seconds, and the level may activate once the value reaches 1. An unload
    // ends whenever the engine is done.
    while (!_operation->isDone()) {
        // Dividing by 0.9 makes a load that is held back count as complete: progress 0.45 gives a
        // target of 0.5, and 0.9 gives 1. Without it the shown value would stop at 0.9 and
        // activation would never be allowed.
        float target = _operation->progress() / 0.9f;
        _progress = engine::Mathf::MoveTowards(_progress, target, 0.5f * engine::Time::deltaTime());
        OnLoadProgress.Raise(_progress);
        if (engine::Mathf::Approximately(_progress, 1.0f)) _operation->allowSceneActivation = true;
        co_await engine::NextFrame();
    }

    // Has to be read before the reset, which lets go of the operation.
    bool failed = _operation->failed();
    _operation.reset();
    if (leaveShop) {
        if (failed) {
            // The level's file could not be read: bring the shop back rather
            // than leave the player in front of a hidden shop.
            CustomLogger::LogError(this, "Failed to load " + sceneName + ". The shop is shown again.");
            ReopenShop();
        } else {
            ShopEvents::OnGrabberJobStarted.Raise();
        }
    } else {
        // The shop is visible and announced as open before OnGrabberJobEnded, so listeners that
        // settle the job find it running again.
        ReopenShop();
        ShopEvents::OnGrabberJobEnded.Raise();
    }
    // Raised on every way out of the loop, a failed load included, so whoever reacted to
    // OnLoadStarted is always told of the end.
    OnLoadCompleted.Raise();
}

}  // namespace Shop::Managers

ENGINE_COMPONENT(Shop::Managers::ShopContinuityManager)
