/*
 * The shortest whole run: three steps must give three updates, so Start costs the behaviour no
 * frame of its own.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

struct Counter : engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(Smoke, BehaviourUpdatesAfterStart) {
    testing_support::TestWorld tw;
    auto& go = tw.Create("A");
    auto& c = go.AddComponent<Counter>();
    tw.Step(3);
    EXPECT_EQ(c.updates, 3);
}

}  // namespace
