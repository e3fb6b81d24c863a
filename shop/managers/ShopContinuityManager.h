#pragma once
#include "engine/core/Channel.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Singleton.h"
#include "framework/events/ChannelTypes.h"
#include "framework/settings/LevelSettings.h"

#include <string>
#include <vector>

class ContinuityUnit;

namespace Shop::Managers {

// Keeps the shop loaded while the player plays a cargo level: loads the level
// additively over the shop, hides the shop's marked objects (ContinuityUnit)
// while it runs, unloads it afterwards and shows them again. Every load and
// unload is announced (start, progress, end) to the transition screen and the
// music, and the shop's inactive, active and open events and the two job
// events are raised along the way. After the tutorial the shop scene is
// loaded plainly instead.
//
// Reached by the shop and the level-end screen through Instance() (the level
// root reaches it as its ContinuityManager).
class ShopContinuityManager : public Brackwell::Utilities::Singleton<ShopContinuityManager> {
public:
    using LevelSettingsAsset = Brackwell::Settings::LevelSettings;

    engine::Ref<LevelSettingsAsset> levelSettings;  // designer-set
    std::string testScene;                          // designer-set: used for an empty scene name

    // The start of a load (true: to a level) or an unload (false: back to the shop).
    inline static engine::Channel<bool> OnLoadStarted;
    // The smoothed progress, every frame of the engine operation (1: may activate).
    inline static engine::Channel<float> OnLoadProgress;
    // The end of every load and unload.
    inline static engine::Channel<> OnLoadCompleted;

    void LoadSceneAdditive(const std::string& sceneName);
    void UnloadScene(const std::string& sceneName);
    void LoadShop(int index);

    bool IsTutorialLevel() const;
    LevelSettingsAsset* LevelSettings() const { return levelSettings.get(); }
    bool IsJobForVIP() const { return _isJobForVIP; }

    void AddToList(ContinuityUnit* unit);
    void RemoveFromList(ContinuityUnit* unit);
    void DestroyAllObjectsToDisable();

    const std::vector<engine::Ref<ContinuityUnit>>& units() const { return _units; }
    bool isSequenceRunning() const { return _sequence.IsRunning(); }
    float progress() const { return _progress; }

    // The registered manager, never made on demand (for units leaving the
    // list while a world is torn down).
    static ShopContinuityManager* Existing() { return _existing.get(); }

    static void Describe(engine::TypeInfo<ShopContinuityManager>& type);

protected:
    void AwakeInstance() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAcceptVIPJobClicked(::Shop::Actors::Customers::Base::CustomerSettings* settings);
    void OnRefillButtonClicked(::Shop::Products::Base::ShopMachineSettings* settings);

    bool IsSceneActive(const std::string& sceneName) const;
    void DisableObjects();
    void EnableObjects();
    // The name to use for `sceneName` (the test scene for an empty one), or
    // empty after a warning when there is none or the catalogue lacks it.
    std::string ResolveScene(const std::string& sceneName, const char* what);
    bool EnsureSettings();
    void KillTweens();
    void StartSequence(bool leaveShop, const std::string& sceneName);
    engine::Routine LoadSceneSequence(bool leaveShop, std::string sceneName);
    // Units shown, then ShopActive and ShopOpen.
    void ReopenShop();

    std::vector<engine::Ref<ContinuityUnit>> _units;
    bool _isJobForVIP = false;
    float _progress = 0.0f;
    engine::AsyncOperationPtr _operation;
    engine::RoutineHandle _sequence;

    inline static engine::Ref<ShopContinuityManager> _existing;
};

}  // namespace Shop::Managers
