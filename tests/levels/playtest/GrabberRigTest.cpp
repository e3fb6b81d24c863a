#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/ProjectSettings.h"
#include "levels/grabber/GrabberMachineMover.h"
#include "tests/levels/LevelDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// The tutorial keeps the joystick locked until the player's first grab; its
// steering is played by its own tests.
const std::set<std::string> kStickLocked = {"Level_Tutorial"};

bool IsUnder(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

// Every cargo level with a grabbing machine: the side limiters and the
// tutorial's funnel trigger only hear the machine when its colliders lie on
// the layer "Grabber" and the head's carry the tag "Grabber", and steering
// hard to either side must run the machine into that side's limiter, which
// stiffens the swing for a moment.
TEST(GrabberRig, EveryLevelsMachineMeetsItsSideLimiters) {
    int checked = 0;
    std::vector<std::string> levels;
    for (const auto& name : engine::ProjectSettings::scenes())
        if (name.rfind("Level_", 0) == 0) levels.push_back(name);
    ASSERT_FALSE(levels.empty());
    for (const auto& name : levels) {
        SCOPED_TRACE(name);
        testing_support::TestWorld tw;
        engine::Screen::Set(720, 1280, 0.0f);
        tw.world().GetSystem<engine::InputSystem>();
        ASSERT_NE(tw.LoadScene(name), nullptr);
        tw.Step(3);
        auto* mover = engine::FindObjectOfType<GrabberMachineMover>();
        if (!mover) continue;
        ++checked;
        levels_test::LevelDriver driver(tw);
        auto* head = driver.Head();
        ASSERT_NE(head, nullptr);
        int grabberLayer = engine::ProjectSettings::LayerIndex("Grabber");
        // The solid colliders and the anchor's; a head's own trigger volumes
        // (a magnet's sticking volume) must keep hearing the cargo.
        const auto* anchor = driver.Anchor();
        for (auto* c : mover->gameObject().GetComponentsInChildren<engine::Collider>(true)) {
            const auto& go = c->gameObject();
            if (c->isTrigger() && &go.transform() != anchor) continue;
            EXPECT_EQ(go.layer(), grabberLayer) << go.name;
            if (IsUnder(&go.transform(), head)) EXPECT_EQ(go.tag, "Grabber") << go.name;
        }

        if (kStickLocked.count(name)) continue;
        auto* spring = driver.Anchor()->gameObject().GetComponent<engine::SpringJoint>();
        ASSERT_NE(spring, nullptr);
        float stiffest = 0.0f;
        driver.OnEachFrame([&] { stiffest = std::max(stiffest, spring->damper); });
        driver.Wait(0.5f);  // the machine opens itself
        const float y = driver.Anchor()->position().y;
        for (float side : {20.0f, -20.0f}) {
            SCOPED_TRACE(side > 0 ? "right" : "left");
            stiffest = 0.0f;
            driver.SteerTo(side, y, 5.0f);
            EXPECT_EQ(stiffest, 100.0f);
            driver.SteerTo(0.0f, y, 5.0f);
            driver.Wait(1.5f);  // the stiffening lasts a second
            EXPECT_EQ(spring->damper, 25.0f);
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
