#pragma once
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A manager of our own, stepped by hand with a binary-exact frame time so
// that positions land exactly on loop and step boundaries.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;

    void SetUp() override { _previous = engine::TweenManager::SetCurrent(&manager); }
    void TearDown() override { engine::TweenManager::SetCurrent(_previous); }

    void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) manager.Update(dt, dt);
    }
    void StepScaled(int frames, float dt, float unscaledDt) {
        for (int i = 0; i < frames; ++i) manager.Update(dt, unscaledDt);
    }

    // A float tween on `value`, linear unless told otherwise.
    engine::TweenHandle FloatTo(float& value, float end, float duration) {
        return engine::Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end,
                                         duration)
            .SetEase(engine::Ease::Linear);
    }

    engine::TweenManager manager;
    std::vector<std::string> events;

private:
    engine::TweenManager* _previous = nullptr;
};

// Something with a liveness, like a scene object.
struct Thing : engine::Object {
    float value = 0.0f;
};
