#pragma once
// Plays a cargo level through the on-screen controls, as a player would: the
// pointer on the joystick and taps on the grab button. For tests only.
#include "engine/core/Objects.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <functional>
#include <utility>

namespace levels_test {

class LevelDriver {
public:
    // Screen points of the controls at the reference 720x1280 screen.
    static constexpr engine::Vector2 kStick{190.0f, 230.0f};
    static constexpr engine::Vector2 kButton{550.0f, 230.0f};

    explicit LevelDriver(testing_support::TestWorld& tw) : _tw(tw) {}

    engine::Transform* Anchor() const {
        auto* go = engine::FindGameObject("CableJoint");
        return go ? &go->transform() : nullptr;
    }
    engine::Transform* Head() const {
        auto* go = engine::FindGameObject("Head");
        return go ? &go->transform() : nullptr;
    }
    // Runs after every frame that the driver steps, to watch the level as it
    // plays (one watcher; a new one replaces the last, an empty one removes it).
    void OnEachFrame(std::function<void()> watch) { _watch = std::move(watch); }

    // Steers with the joystick until the cable anchor is near (x, y) or the
    // time runs out.
    void SteerTo(float x, float y, float maxSeconds = 6.0f) {
        engine::ScriptedInput::Press(kStick);
        Step();
        int frames = static_cast<int>(maxSeconds / _tw.dt());
        for (int i = 0; i < frames; ++i) {
            engine::Vector3 p = Anchor()->position();
            engine::Vector2 delta(x - p.x, y - p.y);
            if (glm::length(delta) < 0.15f) break;
            engine::Vector2 dir = delta / std::max(glm::length(delta), 1.0f);
            engine::ScriptedInput::Move(kStick + dir * 100.0f);
            Step();
        }
        engine::ScriptedInput::Release(kStick);
        Step(2);
        // Let the head swing in under the anchor.
        if (auto* head = Head()) {
            for (int i = 0; i < static_cast<int>(2.0f / _tw.dt()); ++i) {
                if (std::fabs(head->position().x - Anchor()->position().x) < 0.25f) break;
                Step();
            }
        }
    }
    void TapGrab() {
        engine::ScriptedInput::Tap(kButton);
        Step(3);
    }
    void Wait(float seconds) { Step(static_cast<int>(seconds / _tw.dt() + 0.5f)); }

private:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _tw.Step();
            if (_watch) _watch();
        }
    }

    testing_support::TestWorld& _tw;
    std::function<void()> _watch;
};

}  // namespace levels_test
