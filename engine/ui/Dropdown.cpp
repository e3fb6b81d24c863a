/*
 * Keeps a selected index within the option list, mirrors it in a caption, and builds the open list
 * out of ordinary game objects. A click calls Show, which puts a full-screen catcher and then the
 * list under the canvas. An item's click goes through Pick to Hide and SetValue, while a click on
 * the catcher goes straight to Hide. The _list reference alone decides whether the dropdown counts
 * as open, so Show and Hide must keep it in step with the objects.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void DropdownOption::Describe(TypeInfo<DropdownOption>& t) { t.Field("text", &DropdownOption::text); }

void Dropdown::Describe(TypeInfo<Dropdown>& t) {
    // The value property writes through SetValueWithoutNotify, so setting it by way of the type
    // description raises no event.
    t.Field("options", &Dropdown::options)
        .Field("captionText", &Dropdown::captionText)
        .Field("interactable", &Dropdown::interactable)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Property<int>("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify)
        .Operation("Show", &Dropdown::Show)
        .Operation("Hide", &Dropdown::Hide)
        .Requires<RectTransform>();
}

// With three options, 7 becomes 2 and -1 becomes 0. The empty case is handled first because the
// upper bound would otherwise be -1.
int Dropdown::Clamped(int index) const {
    if (options.empty()) return 0;
    return Mathf::Clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int index) {
    _value = Clamped(index);
    // Refreshes even if the index is the same, so the caption picks up an option whose text was
    // edited.
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int next = Clamped(index);
    // Compares after clamping: with three options and 2 selected, SetValue(9) also means 2 and
    // raises nothing.
    if (next == _value) return;
    _value = next;
    RefreshShownValue();
    // Runs last, so listeners that read value() or the caption already see the new choice.
    Callbacks::Run(this, [&] { onValueChanged.Raise(next); });
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

// Appends to the existing options. A list that is already open keeps its items, as they are built
// only in Show.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t});
    _value = Clamped(_value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    // Clamps again because options is public and may have shrunk without _value being updated.
    captionText->SetText(options.empty() ? std::string() : options[Clamped(_value)].text);
}

void Dropdown::Start() {
    _value = Clamped(_value);
    RefreshShownValue();
}

// Show parents only items directly to the list, with labels one level deeper, so each child is one
// option. Returns an empty vector while closed.
std::vector<GameObject*> Dropdown::listedItems() const {
    std::vector<GameObject*> out;
    if (!_list) return out;
    for (Transform* t : _list->transform().children()) out.push_back(&t->gameObject());
    return out;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    // Both the dropdown's own flag and the state reported by CanvasGroup must allow interaction.
    // This also blocks closing by a click on the dropdown.
    if (!interactable || !CanvasGroup::For(gameObject()).interactable) return;
    if (isExpanded()) Hide();
    else Show();
}

namespace {

// A button inside the list that picks one option.
class DropdownItem : public Behaviour, public PointerHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    std::function<void(int)> pick;
    bool takesPress() const override { return true; }
    void OnPointerClick(const PointerEventData&) override {
        if (pick) pick(index);
    }
};

// The screen-wide catcher behind the list: a click outside the list closes it.
class DropdownBlocker : public Behaviour, public PointerHandler {
public:
    std::function<void()> close;
    bool takesPress() const override { return true; }
    void OnPointerClick(const PointerEventData&) override {
        if (close) close();
    }
};

}  // namespace

// Does nothing when already open, disabled, or without an enabled canvas above it.
void Dropdown::Show() {
    if (isExpanded() || !isActiveAndEnabled()) return;
    Canvas* canvas = nullptr;
    // The walk goes on to the root without stopping, so the outermost enabled canvas wins and the
    // catcher covers all of it.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) canvas = c;
    auto* own = dynamic_cast<RectTransform*>(&transform());
    if (!canvas || !own) return;

    GameObject& blocker = GameObject::Create("Dropdown Blocker", &canvas->transform());
    blocker.AddComponent<RectTransform>().Stretch();
    // Zero alpha leaves the picture behind the catcher unchanged.
    blocker.AddComponent<Image>().SetColor({0, 0, 0, 0});
    blocker.AddComponent<DropdownBlocker>().close = [this] { Hide(); };
    _blocker = Ref<GameObject>(&blocker);

    // The list hangs below the dropdown, as wide as it is, as the last child
    // of the canvas so that it is drawn and hit above the catcher.
    GameObject& list = GameObject::Create("Dropdown List", &canvas->transform());
    auto& listRect = list.AddComponent<RectTransform>();
    Rect ownRect = own->rect();
    float h = itemHeight > 0.0f ? itemHeight : ownRect.height;
    RectLayout l;
    l.pivot = {0.5f, 1.0f};
    // Three options with an item height of 30 give a list 90 high.
    l.sizeDelta = {ownRect.width, h * static_cast<float>(options.size())};
    listRect.SetLayout(l);
    // The list's pivot is its top centre, so this hangs it from the middle of the dropdown's
    // bottom edge. It follows SetLayout because a layout carries a position too.
    listRect.SetPosition(own->TransformPoint({ownRect.center().x, ownRect.yMin(), 0.0f}));
    list.AddComponent<Image>().SetColor({0.95f, 0.95f, 0.95f, 1.0f});
    _list = Ref<GameObject>(&list);

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, &list.transform());
        RectLayout il;
        il.anchorMin = {0.0f, 1.0f};
        il.anchorMax = {1.0f, 1.0f};
        il.pivot = {0.5f, 1.0f};
        il.sizeDelta = {0.0f, h};
        // Items are anchored to the list's top and stacked downwards: at height 30, item 2 sits at
        // -60. The zero width delta makes each as wide as the list.
        il.anchoredPosition = {0.0f, -h * static_cast<float>(i)};
        item.AddComponent<RectTransform>().SetLayout(il);
        auto& bg = item.AddComponent<Image>();
        bg.SetColor(static_cast<int>(i) == _value ? Color(0.8f, 0.88f, 1.0f) : Color::White());
        auto& pick = item.AddComponent<DropdownItem>();
        pick.index = static_cast<int>(i);
        pick.pick = [this](int index) { Pick(index); };
        GameObject& label = GameObject::Create("Label", &item.transform());
        auto& labelRect = label.AddComponent<RectTransform>();
        labelRect.Stretch();
        labelRect.SetOffsetMin({10.0f, 0.0f});
        auto& text = label.AddComponent<Text>();
        // Keeps the label from catching the pointer in place of the item that handles the click.
        text.raycastTarget = false;
        text.SetColor(Color::Black());
        text.alignment = TextAlignment::Left;
        text.fontSize = captionText ? captionText->fontSize : h * 0.5f;
        text.SetText(options[i].text);
    }
}

// Closes first, so a listener sees the dropdown closed and may open it again. The index is clamped
// in SetValue, so an item from a list built before the options shrank still gives a valid value.
void Dropdown::Pick(int index) {
    Hide();
    SetValue(index);
}

// Can be called when nothing is open. Deactivating first takes the objects out of play at once,
// whenever Destroy frees them, and resetting the references lets Show build a new list straight
// away.
void Dropdown::Hide() {
    if (_list) {
        _list->SetActive(false);
        Destroy(_list.get());
    }
    if (_blocker) {
        _blocker->SetActive(false);
        Destroy(_blocker.get());
    }
    _list.Reset();
    _blocker.Reset();
}

// The list and catcher hang under the canvas, not under this object, so they would stay on screen
// if the dropdown were disabled without this.
void Dropdown::OnDisable() { Hide(); }

}  // namespace engine

ENGINE_STRUCT(engine::DropdownOption)
ENGINE_COMPONENT(engine::Dropdown)
