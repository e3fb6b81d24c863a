/*
 * Switches a component between two lists of tweens and forwards pause, resume, reset and kill to
 * the setups in both. The two public play calls share one private Play and differ just in the
 * order they pass the lists. Enabling the component can start the default list; destroying it
 * kills the tweens of both, because they call back into setups stored here.
 */
#include "framework/tween/TweenGroup.h"

#include "engine/scene/FieldTraits.h"

namespace Brackwell::Utilities::Tween {

void TweenGroup::Describe(engine::TypeInfo<TweenGroup>& t) {
    t.Field("groupAName", &TweenGroup::groupAName)
        .Field("groupBName", &TweenGroup::groupBName)
        .Field("defaultType", &TweenGroup::defaultType)
        .Field("playOnEnable", &TweenGroup::playOnEnable)
        .Field("groupA", &TweenGroup::groupA)
        .Field("groupB", &TweenGroup::groupB)
        .Operation("PlayGroupA", &TweenGroup::PlayGroupA)
        .Operation("PlayGroupB", &TweenGroup::PlayGroupB)
        .Operation("PauseGroups", &TweenGroup::PauseGroups)
        .Operation("ResumeGroups", &TweenGroup::ResumeGroups)
        .Operation("ResetGroups", &TweenGroup::ResetGroups);
}

void TweenGroup::Play(std::vector<TweenSetup>& play, std::vector<TweenSetup>& pause) {
    if (play.empty()) return;
    // The pause comes first, so the other list is already halted when the new tweens start, even
    // if both animate the same object.
    for (TweenSetup& setup : pause) setup.Pause();
    for (TweenSetup& setup : play) setup.Play(this);
}

void TweenGroup::PlayGroupA() { Play(groupA, groupB); }
void TweenGroup::PlayGroupB() { Play(groupB, groupA); }

void TweenGroup::PauseGroups() {
    for (TweenSetup& s : groupA) s.Pause();
    for (TweenSetup& s : groupB) s.Pause();
}

// Both groups resume, including the one that the last play call paused.
void TweenGroup::ResumeGroups() {
    for (TweenSetup& s : groupA) s.Resume();
    for (TweenSetup& s : groupB) s.Resume();
}

void TweenGroup::ResetGroups() {
    for (TweenSetup& s : groupA) s.Rewind();
    for (TweenSetup& s : groupB) s.Rewind();
}

void TweenGroup::ValidateSetups() {
    for (TweenSetup& s : groupA) s.ToggleUniformScale();
    for (TweenSetup& s : groupB) s.ToggleUniformScale();
}

void TweenGroup::OnEnable() {
    if (!playOnEnable) return;
    if (defaultType == GroupType::B) PlayGroupB();
    else PlayGroupA();
}

void TweenGroup::OnDestroy() {
    for (TweenSetup& s : groupA) s.Kill();
    for (TweenSetup& s : groupB) s.Kill();
}

}  // namespace Brackwell::Utilities::Tween

ENGINE_COMPONENT(Brackwell::Utilities::Tween::TweenGroup)
