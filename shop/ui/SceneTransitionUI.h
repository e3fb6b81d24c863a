#pragma once
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/events/ChannelTypes.h"
#include "framework/ui/ScreenUI.h"

#include <string>

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace UI {

// The screen over every load and unload between the shop and a cargo level:
// a bar that follows the continuity manager's progress, a message by
// direction, job kind and the last level's result, and a running icon that
// faces the other way on the way back. It must stay outside the continuity
// units: it shows the unload and hears the level's result.
class SceneTransitionUI : public Brackwell::UI::Screens::ScreenUI {
public:
    std::string goingMessage = "Off to get more cargo...";
    std::string returningMessageSuccess = "Bringing more cargo...";
    std::string returningMessageFail = "Going back...";
    std::string goingMessageVIP = "On the way...";
    std::string returningMessageSuccessVIP = "Job is done!";
    std::string returningMessageFailVIP = "Going back...";
    engine::Ref<engine::Animator> animatedIcon;  // enabled while the screen shows
    engine::Ref<engine::Image> fillImage;        // the progress bar
    engine::Ref<engine::Text> messageTMP;

    void Show(bool leaveShop);
    void UpdateProgress(float progress);
    void Hide();

    void StartIconAnimation(bool isFacingRight);
    void StopIconAnimation();
    const std::string& GetGoingMessage() const;
    const std::string& GetReturnMessage() const;

    bool IsJobForVIP() const { return _isJobForVIP; }
    bool Succeeded() const { return _succeeded; }

    static void Describe(engine::TypeInfo<SceneTransitionUI>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnVIPJobClicked(::Shop::Actors::Customers::Base::CustomerSettings*) { _isJobForVIP = true; }
    void OnRefillButtonClicked(::Shop::Products::Base::ShopMachineSettings*) { _isJobForVIP = false; }
    void OnLevelCompleted() { _succeeded = true; }
    void OnLevelFailed() { _succeeded = false; }
    // The icon's resting place and size, taken once.
    void TakeIconPose();

    engine::Ref<engine::Transform> _animatedIconTransform;
    float _localPosX = 0.0f;
    float _scaleX = 0.0f;
    bool _isJobForVIP = false;
    bool _succeeded = true;
};

}  // namespace UI
