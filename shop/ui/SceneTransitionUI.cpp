/*
 * Drives the loading screen from two sets of events. The continuity manager's events show the
 * screen, move the bar and hide it, while the job and level-result events only set two flags.
 * StartIconAnimation reads those flags once as the screen shows, so they must be set before the
 * load starts; a later change waits for the next load. The icon's resting pose is stored once and
 * mirrored by sign for each direction.
 */
#include "shop/ui/SceneTransitionUI.h"

#include "engine/animation/Animator.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopContinuityManager.h"

using Brackwell::Events::LevelEvents;
using Brackwell::Events::UIEvents;
using Brackwell::Utilities::Debuggers::CustomLogger;
using Shop::Managers::ShopContinuityManager;

namespace UI {

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

void SceneTransitionUI::Describe(engine::TypeInfo<SceneTransitionUI>& t) {
    t.Base<Brackwell::UI::Screens::ScreenUI>()
        .Field("goingMessage", &SceneTransitionUI::goingMessage)
        .Field("returningMessageSuccess", &SceneTransitionUI::returningMessageSuccess)
        .Field("returningMessageFail", &SceneTransitionUI::returningMessageFail)
        .Field("goingMessageVIP", &SceneTransitionUI::goingMessageVIP)
        .Field("returningMessageSuccessVIP", &SceneTransitionUI::returningMessageSuccessVIP)
        .Field("returningMessageFailVIP", &SceneTransitionUI::returningMessageFailVIP)
        .Field("animatedIcon", &SceneTransitionUI::animatedIcon)
        .Field("fillImage", &SceneTransitionUI::fillImage)
        .Field("messageTMP", &SceneTransitionUI::messageTMP);
}

void SceneTransitionUI::OnEnable() {
    ShopContinuityManager::OnLoadStarted.Add(this, &SceneTransitionUI::Show);
    ShopContinuityManager::OnLoadProgress.Add(this, &SceneTransitionUI::UpdateProgress);
    ShopContinuityManager::OnLoadCompleted.Add(this, &SceneTransitionUI::Hide);
    UIEvents::OnAcceptVIPJobClicked.Add(this, &SceneTransitionUI::OnVIPJobClicked);
    UIEvents::OnRefillButtonClicked.Add(this, &SceneTransitionUI::OnRefillButtonClicked);
    LevelEvents::OnCompleted.Add(this, &SceneTransitionUI::OnLevelCompleted);
    LevelEvents::OnFailed.Add(this, &SceneTransitionUI::OnLevelFailed);
}

// Undoes OnEnable entry by entry. While disabled, the screen hears neither loads nor results, and
// its two flags keep the values they last had.
void SceneTransitionUI::OnDisable() {
    ShopContinuityManager::OnLoadStarted.Remove(this, &SceneTransitionUI::Show);
    ShopContinuityManager::OnLoadProgress.Remove(this, &SceneTransitionUI::UpdateProgress);
    ShopContinuityManager::OnLoadCompleted.Remove(this, &SceneTransitionUI::Hide);
    UIEvents::OnAcceptVIPJobClicked.Remove(this, &SceneTransitionUI::OnVIPJobClicked);
    UIEvents::OnRefillButtonClicked.Remove(this, &SceneTransitionUI::OnRefillButtonClicked);
    LevelEvents::OnCompleted.Remove(this, &SceneTransitionUI::OnLevelCompleted);
    LevelEvents::OnFailed.Remove(this, &SceneTransitionUI::OnLevelFailed);
    ScreenUI::OnDisable();
}

void SceneTransitionUI::Start() {
    StopIconAnimation();
    TakeIconPose();
}

// The guard keeps the first pose. StartIconAnimation writes mirrored values to this same
// transform, so reading it again after a return trip would store negated values as the resting
// pose and swap the two directions.
void SceneTransitionUI::TakeIconPose() {
    if (_animatedIconTransform || !animatedIcon) return;
    _animatedIconTransform = engine::Ref<engine::Transform>(&animatedIcon->transform());
    _localPosX = _animatedIconTransform->localPosition().x;
    _scaleX = _animatedIconTransform->localScale().x;
}

void SceneTransitionUI::Show(bool leaveShop) {
    // Hide leaves the bar full, so it is emptied before the screen appears again.
    if (fillImage) fillImage->SetFillAmount(0.0f);
    ShowScreen();
    StartIconAnimation(leaveShop);
}

void SceneTransitionUI::UpdateProgress(float progress) {
    if (fillImage) fillImage->SetFillAmount(progress);
}

void SceneTransitionUI::Hide() {
    // Fills the bar whatever the last progress report was. The icon keeps running until the hide
    // has finished, and the Ref check covers a screen that is gone by then.
    if (fillImage) fillImage->SetFillAmount(1.0f);
    engine::Ref<SceneTransitionUI> self(this);
    HideScreen(nullptr, [self] {
        if (self) self->StopIconAnimation();
    });
}

void SceneTransitionUI::StartIconAnimation(bool isFacingRight) {
    // A load may start before the screen's first frame (a level that is
    // left at once): the icon's pose is taken now then.
    TakeIconPose();
    if (animatedIcon) animatedIcon->SetEnabled(true);
    if (engine::Transform* icon = _animatedIconTransform.get()) {
        // Both values are built from the stored pose, not flipped from the current one, so two
        // loads in the same direction give the same picture. With a resting x of -200 and a scale
        // of 1, leaving the shop gives -200 and 1, and returning gives 200 and -1. The other axes
        // keep what they have.
        const float side = isFacingRight ? 1.0f : -1.0f;
        engine::Vector3 position = icon->localPosition();
        position.x = side * _localPosX;
        icon->SetLocalPosition(position);
        engine::Vector3 scale = icon->localScale();
        scale.x = side * _scaleX;
        icon->SetLocalScale(scale);
    }
    if (messageTMP) messageTMP->SetText(isFacingRight ? GetGoingMessage() : GetReturnMessage());
    CustomLogger::Log(this, std::string("Is VIP Job? ") + BoolText(_isJobForVIP));
    // The result plays no part in the going message, so it is logged on the way back only.
    if (!isFacingRight) CustomLogger::Log(this, std::string("Was Successful? ") + BoolText(_succeeded));
}

void SceneTransitionUI::StopIconAnimation() {
    if (animatedIcon) animatedIcon->SetEnabled(false);
}

const std::string& SceneTransitionUI::GetGoingMessage() const {
    return _isJobForVIP ? goingMessageVIP : goingMessage;
}

// The job kind is tested first, then the result. _succeeded starts true and keeps its last value,
// so a return without a completed or failed event shows the success text at first, and later the
// text for the previous result.
const std::string& SceneTransitionUI::GetReturnMessage() const {
    if (_isJobForVIP) return _succeeded ? returningMessageSuccessVIP : returningMessageFailVIP;
    return _succeeded ? returningMessageSuccess : returningMessageFail;
}

}  // namespace UI

ENGINE_COMPONENT(UI::SceneTransitionUI)
