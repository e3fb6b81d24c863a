#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Text;

struct DropdownOption {
    std::string text;
    static void Describe(TypeInfo<DropdownOption>& t);
};

// A pick-one list. A click opens the options below it (with a screen-wide
// catcher that closes them when the click lands elsewhere); picking one sets
// the value. Setting the value to a different index raises onValueChanged
// with it; setting the same one, or using SetValueWithoutNotify, does not.
// The value always names an option (0 with none); replacing the options
// keeps it when it still fits and brings it back in range otherwise, without
// notifying.
class Dropdown : public Behaviour, public PointerHandler {
public:
    static void Describe(TypeInfo<Dropdown>& t);

    std::vector<DropdownOption> options;
    Ref<Text> captionText;   // shows the chosen option
    bool interactable = true;
    float itemHeight = 0.0f; // of each listed option; the dropdown's height when 0

    Event<int> onValueChanged;

    int value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(_list); }
    // The listed option objects while shown (for tests and tools).
    std::vector<GameObject*> listedItems() const;

    bool takesPress() const override { return true; }
    void OnPointerClick(const PointerEventData&) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    int Clamped(int index) const;
    void Pick(int index);

    int _value = 0;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
};

}  // namespace engine
