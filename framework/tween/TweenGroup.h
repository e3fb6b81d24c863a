#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/tween/TweenSetup.h"

#include <array>
#include <string>
#include <vector>

namespace Brackwell::Utilities::Tween {

// Two lists of designer-described tweens: group A (by convention the show
// animation) and group B (the hide animation). Playing one pauses the other,
// unless the one to play is empty: then nothing changes at all.
class TweenGroup : public engine::Behaviour {
public:
    enum class GroupType { A, B };

    // The editor's colours for the two groups.
    static constexpr engine::Color kGroupAColor{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kGroupBColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    std::string groupAName = "Group A";
    std::string groupBName = "Group B";
    GroupType defaultType = GroupType::A;
    bool playOnEnable = true;
    std::vector<TweenSetup> groupA;
    std::vector<TweenSetup> groupB;

    static void Describe(engine::TypeInfo<TweenGroup>& type);

    void PlayGroupA();
    void PlayGroupB();
    void PauseGroups();
    void ResumeGroups();
    void ResetGroups();
    // Clears uniformScale on every setup that is not a scale type (what the
    // editor does when a field changes).
    void ValidateSetups();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Play(std::vector<TweenSetup>& play, std::vector<TweenSetup>& pause);
};

}  // namespace Brackwell::Utilities::Tween

template <>
struct engine::EnumNames<Brackwell::Utilities::Tween::TweenGroup::GroupType> {
    static constexpr std::array<const char*, 2> names{"A", "B"};
};
