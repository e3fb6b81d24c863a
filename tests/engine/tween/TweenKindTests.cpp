/*
 * Covers the tweens whose motion is more than a straight run between two values: punches, shakes,
 * paths and rotations. Each test supplies a getter and setter over a local variable, steps the
 * fixture's manager by hand and compares the variable with a position worked out beforehand. Path
 * tests take their expected times from the arc length, in one case by building a second path from
 * the same points as a reference. Since the setters refer to locals, tweens made inside a loop are
 * killed before the pass ends.
 */
#include "TweenFixture.h"

#include "engine/tween/PunchTweener.h"
#include "engine/tween/TweenPath.h"

#include <cmath>

using engine::Ease;
using engine::LoopType;
using engine::PathOptions;
using engine::PathType;
using engine::Tweens;
using engine::Vector3;

namespace {

using TweenKinds = TweenFixture;

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

TEST_F(TweenKinds, PunchAndShakeEndWhereTheyBegan) {
    Vector3 punched{1, 2, 3}, shaken{-4, 0, 2}, turned{0.0f};
    engine::Quaternion rotation = engine::QuaternionFromEuler({0, 30, 0});
    const engine::Quaternion startRotation = rotation;
    Tweens::Punch([&] { return punched; }, [&](const Vector3& v) { punched = v; }, {0, 1, 0}, 1.0f, 10, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Shake([&] { return shaken; }, [&](const Vector3& v) { shaken = v; }, 1.0f, {1, 1, 1}, 10, 90.0f);
    Tweens::ShakeRotation([&] { return rotation; }, [&](const engine::Quaternion& q) { rotation = q; }, 1.0f,
                          {0, 0, 15}, 10, 90.0f);
    float maxPunch = 0.0f, maxShake = 0.0f, maxTurn = 0.0f;
    // Seven frames are 0.875 s of the 1 s run, so all three are still moving. The eighth, stepped
    // after the loop, ends them.
    for (int i = 0; i < 7; ++i) {
        Step(1);
        maxPunch = std::max(maxPunch, Distance(punched, {1, 2, 3}));
        maxShake = std::max(maxShake, Distance(shaken, {-4, 0, 2}));
        maxTurn = std::max(maxTurn, engine::Angle(rotation, startRotation));
    }
    EXPECT_GT(maxPunch, 0.1f);
    EXPECT_GT(maxShake, 0.1f);
    EXPECT_GT(maxTurn, 1.0f);
    Step(1);
    EXPECT_EQ(punched, (Vector3{1, 2, 3}));
    EXPECT_EQ(shaken, (Vector3{-4, 0, 2}));
    // The two vectors must return exactly, but the rotation is compared by angle, with room for
    // rounding in the quaternion arithmetic.
    EXPECT_NEAR(engine::Angle(rotation, startRotation), 0.0f, 0.05f);
    (void)turned;
}

TEST_F(TweenKinds, PunchSwingsBackOnlyAsFarAsItsElasticity) {
    float lowest = 0.0f;
    for (int i = 1; i < 200; ++i)
        lowest = std::min(lowest, engine::PunchTweener::Offset({0, 1, 0}, 5, 0.0f, i / 200.0f).y);
    // The running minimum starts at 0, so this fails if any sample with elasticity 0 went below
    // the rest position. The second loop keeps the same minimum and must pull it under -0.5.
    EXPECT_GE(lowest, 0.0f);
    for (int i = 1; i < 200; ++i)
        lowest = std::min(lowest, engine::PunchTweener::Offset({0, 1, 0}, 5, 1.0f, i / 200.0f).y);
    EXPECT_LT(lowest, -0.5f);
}

TEST_F(TweenKinds, ShakeMovesOnlyTheAxesWithStrength) {
    Vector3 v{0.0f};
    Tweens::Shake([&] { return v; }, [&](const Vector3& n) { v = n; }, 1.0f, {0, 0, 2}, 10, 90.0f);
    // Six frames end at 0.75 s, so the samples fall inside the shake and not on its return to
    // rest.
    for (int i = 0; i < 6; ++i) {
        Step(1);
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_LE(std::fabs(v.z), 2.0f);
    }
}

TEST_F(TweenKinds, PathAtConstantSpeedReachesEachWaypointAtItsArcLengthTime) {
    const std::vector<Vector3> waypoints{{4, 0, 0}, {4, 0, 6}, {0, 2, 9}, {-3, 0, 9}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        SCOPED_TRACE(static_cast<int>(type));
        Vector3 p{0.0f};
        PathOptions options;
        options.type = type;
        options.resolution = 10;
        auto h = Tweens::Path([&] { return p; }, [&](const Vector3& n) { p = n; }, waypoints, 8.0f, options)
                     .SetEase(Ease::Linear)
                     .SetAutoKill(false);
        // A step of zero time starts the tween without moving it, so p is still the origin when it
        // is taken as the first point of the path.
        Step(1, 0.0f);  // starts: the path is built from here through the waypoints
        const engine::TweenPath reference(
            {Vector3{0.0f}, waypoints[0], waypoints[1], waypoints[2], waypoints[3]}, type, 10);
        float elapsed = 0.0f;
        for (size_t i = 0; i < waypoints.size(); ++i) {
            // Point 0 of the reference is the start, hence i + 1. The time is the share of the
            // length times 8 s: on the straight path of about 18.99 units the first waypoint lies
            // 4 units in and is due near 1.69 s.
            const float at = reference.DistanceAtPoint(i + 1) / reference.Length() * 8.0f;
            Step(1, at - elapsed);
            elapsed = at;
            EXPECT_LT(Distance(p, waypoints[i]), 1e-3f) << "waypoint " << i;
        }
        // Equal times cover equal distances along the curve.
        h.Restart();
        // Puts p back at the start before it is remembered; otherwise the first distance would be
        // measured from the last waypoint.
        Step(1, 0.0f);
        Vector3 last = p;
        std::vector<float> steps;
        for (int i = 0; i < 16; ++i) {
            Step(1, 0.5f);
            steps.push_back(Distance(p, last));
            last = p;
        }
        const float expected = reference.Length() / 16.0f;
        // The distance between samples is a straight line, which is shorter than the way travelled
        // when a corner lies between them. Sharp corners on the linear path need the wider margin.
        for (float s : steps) EXPECT_NEAR(s, expected, expected * (type == PathType::Linear ? 0.3f : 0.1f));
        // With auto-kill off the finished tween would stay in the manager, holding a setter that
        // refers to this pass's p.
        h.Kill();
    }
}

TEST_F(TweenKinds, PathLooksAheadAndSpeedBasedPathsUseTheLength) {
    Vector3 p{0.0f};
    engine::Quaternion facing{1, 0, 0, 0};
    PathOptions options;
    options.type = PathType::Linear;
    options.lookAhead = true;
    // Because of SetSpeedBased the 5 is units per second, not seconds.
    auto h = Tweens::Path([&] { return p; }, [&](const Vector3& n) { p = n; }, {{0, 0, 10}, {10, 0, 10}}, 5.0f,
                          options, [&](const engine::Quaternion& q) { facing = q; })
                 .SetSpeedBased()
                 .SetEase(Ease::Linear);
    Step(1);
    EXPECT_FLOAT_EQ(h.Duration(), 4.0f);  // 20 units at 5 per second
    EXPECT_LT(engine::Angle(facing, engine::LookRotation({0, 0, 1})), 0.5f);
    Step(24);  // 3.125 s: on the second leg, heading +x
    EXPECT_LT(engine::Angle(facing, engine::LookRotation({1, 0, 0})), 0.5f);
    // 25 frames are 3.125 s, or 15.625 units: 10 along the first leg and 5.625 along x.
    EXPECT_NEAR(p.x, 5.625f, 1e-3f);
}

TEST_F(TweenKinds, PathStartedOnItsFirstWaypointHasNoStandingStart) {
    Vector3 p{1, 0, 0};
    PathOptions options;
    options.type = PathType::Linear;
    Tweens::Path([&] { return p; }, [&](const Vector3& n) { p = n; }, {{1, 0, 0}, {5, 0, 0}}, 1.0f, options)
        .SetEase(Ease::Linear);
    Step(4);
    // Half of the 1 s covers half of the 4 units, 1 + 2 = 3. The start and the first waypoint
    // coincide, and that empty leg must take no time.
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
}

TEST_F(TweenKinds, RotateModes) {
    struct Case {
        engine::RotateMode mode;
        Vector3 end;
        Vector3 atHalf;  // Euler angles half way, from (0, 350, 0)
    };
    // All start at 350 degrees. Shortest goes up 20 to reach 10, so half way is 360, or 0.
    // Beyond360 goes down the full 340 and passes 180. LocalAxisAdd treats the 40 as an amount to
    // add, so half way is 370, or 10.
    const Case cases[] = {
        {engine::RotateMode::Shortest, {0, 10, 0}, {0, 0, 0}},
        {engine::RotateMode::Beyond360, {0, 10, 0}, {0, 180, 0}},
        {engine::RotateMode::LocalAxisAdd, {0, 40, 0}, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        engine::Quaternion q = engine::QuaternionFromEuler({0, 350, 0});
        Tweens::Rotate([&] { return q; }, [&](const engine::Quaternion& n) { q = n; }, c.end, 1.0f, c.mode)
            .SetEase(Ease::Linear);
        Step(4);
        EXPECT_LT(engine::Angle(q, engine::QuaternionFromEuler(c.atHalf)), 0.05f) << static_cast<int>(c.mode);
        // The tween is only half done and its lambdas refer to this pass's q, so it must be gone
        // before q is.
        manager.KillAll();
    }
}

}  // namespace
