/*
 * Gives UI tests a 1080 by 1920 screen with one canvas, and helpers that build elements and
 * buttons and tap on them. SetUp prepares the screen, the input system and the canvas in that
 * order before each test. The helpers put new objects under that canvas unless a parent is given,
 * and Tap then runs the frames in which the buttons react.
 */
#pragma once
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace ui_testing {

// A phone-sized screen with one overlay canvas at scale 1.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(1080, 1920, 400);
        world.world().GetSystem<engine::InputSystem>();  // samples input before the canvases route it
        canvasObject = &world.Create("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    // The cast is unchecked: it relies on the canvas object having a RectTransform as its
    // transform, and on SetUp having run.
    engine::RectTransform& canvasRect() { return static_cast<engine::RectTransform&>(canvasObject->transform()); }

    // An element under `parent` (the canvas by default) at a fixed size,
    // centred at `centre` in the parent's rect coordinates from its bottom-left.
    engine::GameObject& Element(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                                engine::Transform* parent = nullptr) {
        engine::GameObject& go = world.Create(name, parent ? parent : &canvasObject->transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        engine::RectLayout l;
        // With both anchors on the same corner nothing stretches with the parent, so sizeDelta is
        // the element's size itself.
        l.anchorMin = l.anchorMax = {0.0f, 0.0f};
        l.anchoredPosition = centre;
        l.sizeDelta = size;
        rt.SetLayout(l);
        return go;
    }
    engine::Button& ButtonAt(const std::string& name, engine::Vector2 centre, engine::Vector2 size, int& clicks,
                             engine::Transform* parent = nullptr) {
        engine::GameObject& go = Element(name, centre, size, parent);
        go.AddComponent<engine::Image>();
        auto& b = go.AddComponent<engine::Button>();
        // The listener keeps a reference to the caller's counter, so the counter must live as long
        // as the button can be clicked.
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    void Tap(engine::Vector2 p) {
        engine::ScriptedInput::Tap(p);
        // A tap is a press in one frame and a release in the next, so it takes two steps to play
        // out.
        world.Step(2);
    }

    testing_support::TestWorld world;
    // Both pointers refer to objects created in the world above and are null until SetUp has run.
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_testing
