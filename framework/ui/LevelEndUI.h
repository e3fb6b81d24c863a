#pragma once
// Before any Brackwell::UI declaration: the channel names its shop types as
// UI::..., which must still find the global UI namespace.
#include "framework/events/UIEvents.h"

#include "engine/scene/FieldTraits.h"
#include "framework/ui/ScreenUI.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
template <class... Args> class Event;
}  // namespace engine

namespace Brackwell::Utilities::Tween {
class TweenGroup;
}

namespace Brackwell::UI {

// The win or lose screen of a cargo level. A moment after the level is
// completed (or failed) it fades in with its sound and show animation; the
// first click on next or retry starts the hide animation, and the end of that
// animation (wired in scene data to OnSelectionCompleted) hands the choice to
// the shop.
class LevelEndUI : public Screens::ScreenUI {
public:
    enum class LevelEndType { Success, Fail };

    // Whether the running job is a VIP job. The framework cannot ask the shop
    // itself: the level sets the question once (its GameManager asks the
    // shop's continuity manager when it wakes); a new game starts unset.
    // Unset (or set to an empty function), every job is a refill job.
    static void SetJobForVIPQuery(std::function<bool()> query) { JobForVIPQuery() = std::move(query); }
    static bool IsJobForVIP() {
        const auto& query = JobForVIPQuery();
        return query && query();
    }

    LevelEndType levelEndType = LevelEndType::Success;
    engine::Ref<engine::Button> nextLevel;
    engine::Ref<engine::Text> nextLevelTMP;
    std::string nextLevelTextVIP = "Get Payment";
    engine::Ref<engine::Button> retryLevel;  // may be absent
    float triggerDelay = 2.0f;                // seconds of real time
    std::string showSound = "LevelWin";

    static void Describe(engine::TypeInfo<LevelEndUI>& type);

    // Arms the screen: it shows after triggerDelay seconds of real time.
    void Show();
    // Fades out and plays the hide animation (nothing in the game calls it).
    void Hide();
    void OnMainButtonClicked(bool isNextLevel);
    void OnSelectionCompleted();
    std::string GetNextLevelText() const;

    bool clicked() const { return _clicked; }
    bool isNextLevel() const { return _isNextLevel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // A function-local static: safe to set before this file's own statics exist.
    static std::function<bool()>& JobForVIPQuery() {
        static std::function<bool()> query;
        return query;
    }
    void Reveal();

    engine::Ref<Utilities::Tween::TweenGroup> _tweenGroup;
    bool _clicked = false;
    bool _isNextLevel = false;
    std::string _originalNextLevelText;
    engine::Event<>* _armedOn = nullptr;  // the lifecycle list Show was added to
};

}  // namespace Brackwell::UI

template <>
struct engine::EnumNames<Brackwell::UI::LevelEndUI::LevelEndType> {
    static constexpr std::array<const char*, 2> names{"Success", "Fail"};
};
