#pragma once
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace screen_testing {

// One sixteenth of a second: an exact binary step, so fades land on frames.
constexpr float kDt = 0.0625f;

// A phone-sized screen with an overlay canvas; screens are built inactive so
// their fields can be set before they wake.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : world(kDt) {}
    void SetUp() override {
        engine::Screen::Set(1080, 1920, 400);
        world.world().GetSystem<engine::InputSystem>();
        canvasObject = &world.Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
    }

    // A full-screen object with a canvas group, inactive.
    engine::GameObject& ScreenObject(const std::string& name) {
        engine::GameObject& go = world.Create(name, &canvasObject->transform());
        go.SetActive(false);
        go.AddComponent<engine::RectTransform>().Stretch();
        go.AddComponent<engine::CanvasGroup>();
        return go;
    }
    // A button filling its parent, counting its clicks.
    engine::Button& FullButton(engine::GameObject& parent, int& clicks, const std::string& name = "Button") {
        engine::GameObject& go = world.Create(name, &parent.transform());
        go.AddComponent<engine::RectTransform>().Stretch();
        go.AddComponent<engine::Image>();
        auto& b = go.AddComponent<engine::Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    engine::Text& Label(engine::GameObject& parent, const std::string& text) {
        engine::GameObject& go = world.Create("Label", &parent.transform());
        go.AddComponent<engine::RectTransform>();
        auto& t = go.AddComponent<engine::Text>();
        t.SetText(text);
        return t;
    }
    // A tap in the middle of the screen: down in the next frame, up in the one after.
    void Tap() {
        engine::ScriptedInput::Tap({540.0f, 960.0f});
        world.Step(2);
    }
    void Frames(float seconds) { world.Step(static_cast<int>(seconds / kDt + 0.5f)); }

    testing_support::TestWorld world;
    engine::GameObject* canvasObject = nullptr;
};

}  // namespace screen_testing
