/*
 * Runs the end-of-level screen from the level event to the player's choice. The event calls Show,
 * which waits and then calls Reveal; a click stores the choice and starts animation group B, whose
 * end must call OnSelectionCompleted to raise the matching event. _clicked and _isNextLevel carry
 * the state between those steps.
 */
#include "framework/ui/LevelEndUI.h"

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/AudioUtility.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/UIEvents.h"
#include "framework/tween/TweenGroup.h"

using Brackwell::Events::LevelEvents;
using Brackwell::Events::UIEvents;
using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Brackwell::UI {

void LevelEndUI::Describe(engine::TypeInfo<LevelEndUI>& t) {
    t.Base<Screens::ScreenUI>()
        .Field("levelEndType", &LevelEndUI::levelEndType)
        .Field("nextLevel", &LevelEndUI::nextLevel)
        .Field("nextLevelTMP", &LevelEndUI::nextLevelTMP)
        .Field("nextLevelTextVIP", &LevelEndUI::nextLevelTextVIP)
        .Field("retryLevel", &LevelEndUI::retryLevel)
        .Field("triggerDelay", &LevelEndUI::triggerDelay)
        .Field("showSound", &LevelEndUI::showSound)
        .Operation("Show", &LevelEndUI::Show)
        .Operation("Hide", &LevelEndUI::Hide)
        .Operation("OnMainButtonClicked", &LevelEndUI::OnMainButtonClicked)
        .Operation("OnSelectionCompleted", &LevelEndUI::OnSelectionCompleted)
        .Requires<Utilities::Tween::TweenGroup>();
}

void LevelEndUI::Awake() {
    _tweenGroup = GetComponent<Utilities::Tween::TweenGroup>();
    // The label's own wording is kept before Show can overwrite it, so a refill job after a VIP
    // job gets it back.
    if (nextLevelTMP) _originalNextLevelText = nextLevelTMP->text();
    // The base step finds the canvas group; without it ShowScreen and HideScreen would do nothing.
    ScreenUI::Awake();
}

void LevelEndUI::OnEnable() {
    // The chosen event is remembered so that OnDisable removes Show from the same list, even if
    // levelEndType was changed in between.
    _armedOn = levelEndType == LevelEndType::Success ? &LevelEvents::OnCompleted : &LevelEvents::OnFailed;
    _armedOn->Add(this, &LevelEndUI::Show);
}

void LevelEndUI::OnDisable() {
    if (_armedOn) _armedOn->Remove(this, &LevelEndUI::Show);
    _armedOn = nullptr;
}

void LevelEndUI::Start() {
    // The listeners hold a handle instead of a bare this, so a click after the screen is destroyed
    // is ignored.
    engine::Ref<LevelEndUI> self(this);
    if (nextLevel) {
        nextLevel->onClick.AddListener([self] {
            if (self) self->OnMainButtonClicked(true);
        });
    } else {
        CustomLogger::LogWarning(this, "No next button is assigned on \"" + gameObject().name + "\".");
    }
    if (retryLevel) {
        retryLevel->onClick.AddListener([self] {
            if (self) self->OnMainButtonClicked(false);
        });
    }
    // The choice travels on only when the hide animation ends: without one
    // the player would be stuck on this screen.
    if (!_tweenGroup || _tweenGroup->groupB.empty())
        CustomLogger::LogWarning(this, "\"" + gameObject().name +
                                           "\" has no hide animation (group B of its TweenGroup): the choice is "
                                           "handed on only if OnSelectionCompleted is called otherwise.");
}

void LevelEndUI::Show() {
    // Each level end accepts one new choice, so the click lock is released here.
    _clicked = false;
    // Real time: the level may end with the game paused.
    engine::Tweens::DelayedCall(triggerDelay, [this] { Reveal(); }, true).SetOwner(*this);
    // The wording is settled at once, not after the delay: the VIP question is asked as the level
    // ends, and the label is ready before the screen appears.
    if (levelEndType == LevelEndType::Success && nextLevelTMP) nextLevelTMP->SetText(GetNextLevelText());
}

// The sound call starts with :: because a plain Utilities would resolve to Brackwell::Utilities
// inside this namespace.
void LevelEndUI::Reveal() {
    ShowScreen();
    ::Utilities::AudioUtility::PlaySound(showSound);
    if (_tweenGroup) _tweenGroup->PlayGroupA();
}

void LevelEndUI::Hide() {
    HideScreen();
    if (_tweenGroup) _tweenGroup->PlayGroupB();
}

void LevelEndUI::OnMainButtonClicked(bool isNextLevel) {
    // Further clicks during the hide animation are dropped, so the first choice stands and the
    // click event is raised once per Show.
    if (_clicked) return;
    _clicked = true;
    // The choice must be stored before group B starts, because OnSelectionCompleted reads it when
    // that animation ends.
    _isNextLevel = isNextLevel;
    UIEvents::OnLevelEndMainButtonClicked.Raise();
    if (_tweenGroup) _tweenGroup->PlayGroupB();
}

void LevelEndUI::OnSelectionCompleted() {
    if (_isNextLevel) {
        UIEvents::OnNextLevelClicked.Raise();
        CustomLogger::Log(this, "Next level clicked!");
    } else {
        UIEvents::OnRetryLevelClicked.Raise();
        CustomLogger::Log(this, "Retry level clicked!");
    }
}

std::string LevelEndUI::GetNextLevelText() const {
    return IsJobForVIP() ? nextLevelTextVIP : _originalNextLevelText;
}

}  // namespace Brackwell::UI

ENGINE_COMPONENT(Brackwell::UI::LevelEndUI)

// The question belongs to the game that set it: its shop is gone with it.
ENGINE_RUN_STATE([] { Brackwell::UI::LevelEndUI::SetJobForVIPQuery(nullptr); })
