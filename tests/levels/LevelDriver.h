#pragma once
// Plays a cargo level through the on-screen controls, as a player would: the
// pointer on the joystick and taps on the grab button. For tests only.
#include "engine/core/Objects.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestWorld.h"

#include <cmath>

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
    // Steers with the joystick until the cable anchor is near (x, y) or the
    // time runs out.
    void SteerTo(float x, float y, float maxSeconds = 6.0f) {
        engine::ScriptedInput::Press(kStick);
        _tw.Step();
        int frames = static_cast<int>(maxSeconds / _tw.dt());
        for (int i = 0; i < frames; ++i) {
            engine::Vector3 p = Anchor()->position();
            engine::Vector2 delta(x - p.x, y - p.y);
            if (glm::length(delta) < 0.15f) break;
            engine::Vector2 dir = delta / std::max(glm::length(delta), 1.0f);
            engine::ScriptedInput::Move(kStick + dir * 100.0f);
            _tw.Step();
        }
        engine::ScriptedInput::Release(kStick);
        _tw.Step(2);
        // Let the head swing in under the anchor.
        if (auto* head = engine::FindGameObject("Head")) {
            for (int i = 0; i < static_cast<int>(2.0f / _tw.dt()); ++i) {
                if (std::fabs(head->transform().position().x - Anchor()->position().x) < 0.25f) break;
                _tw.Step();
            }
        }
    }
    void TapGrab() {
        engine::ScriptedInput::Tap(kButton);
        _tw.Step(3);
    }
    void Wait(float seconds) { _tw.StepSeconds(seconds); }

private:
    testing_support::TestWorld& _tw;
};

}  // namespace levels_test
