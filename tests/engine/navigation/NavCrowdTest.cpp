/*
 * Tests NavCrowd directly on small built meshes, without a world or game objects. A test adds
 * agents, gives them destinations and calls Update with a fixed sixtieth of a second, so frame
 * counts convert straight to time. Planning happens inside the calls that set a destination,
 * replace the mesh or move an agent far, so paths are checked before the next Update. An agent's
 * path ends when it arrives, which is what the walking loops wait for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshBuilder.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::shared_ptr<NavMesh> RoomWithWall() {
    NavMeshSource src;
    src.AddFloor(-10, -10, 10, 10);
    // The second vector holds half sizes: the wall covers x from -1 to 1 and z from -6 to 6. The
    // floor reaches 10, which leaves a way round at either end.
    src.AddObstacle(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 6.0f));
    return NavMeshBuilder::Build(src, {});
}

std::shared_ptr<NavMesh> OpenRoom() {
    NavMeshSource src;
    src.AddFloor(-10, -10, 10, 10);
    return NavMeshBuilder::Build(src, {});
}

// Steps until the agent stops having a path, or `maxFrames` pass.
int WalkToEnd(NavCrowd& crowd, NavAgentHandle agent, int maxFrames = 1200) {
    // Arriving in the last frame and giving up both return maxFrames, so callers check the path or
    // the position afterwards, not the count.
    for (int frame = 0; frame < maxFrames; ++frame) {
        crowd.Update(kDt);
        if (!crowd.HasPath(agent)) return frame + 1;
    }
    return maxFrames;
}

// Looks at the floor plan and ignores height. A margin above zero widens the wall on all four
// sides.
bool InsideWall(const Vector3& p, float margin) { return std::fabs(p.x) < 1.0f + margin && std::fabs(p.z) < 6.0f + margin; }

}  // namespace

TEST(NavCrowd, WalksAroundAnObstacleAndComesToRestExactly) {
    auto mesh = RoomWithWall();
    ASSERT_TRUE(mesh);
    NavCrowd crowd(mesh);
    NavAgentParams params;
    params.stoppingDistance = 0.3f;
    auto agent = crowd.Add(Vector3(-5, 0, 0), params);
    ASSERT_TRUE(agent.valid());
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(5, 0, 0)));
    EXPECT_TRUE(crowd.HasPath(agent));
    // The straight line is exactly 10 long, so anything more shows that the path goes round the
    // wall.
    EXPECT_GT(crowd.RemainingDistance(agent), 10.0f);  // known at once: the path is planned synchronously

    bool enteredWall = false;
    int frames = 0;
    // Steps by hand instead of using WalkToEnd, because the position has to be checked after every
    // update.
    for (; frames < 1200 && crowd.HasPath(agent); ++frames) {
        crowd.Update(kDt);
        enteredWall = enteredWall || InsideWall(crowd.Position(agent), 0.0f);
    }
    EXPECT_FALSE(enteredWall);
    EXPECT_LT(frames, 1200);
    EXPECT_FALSE(crowd.HasPath(agent));
    EXPECT_LE(crowd.RemainingDistance(agent), params.stoppingDistance);
    EXPECT_EQ(crowd.Velocity(agent), Vector3(0.0f));
    // Half a second more, to show that a finished agent does not start moving again.
    for (int i = 0; i < 30; ++i) crowd.Update(kDt);
    EXPECT_EQ(crowd.Velocity(agent), Vector3(0.0f));
}

TEST(NavCrowd, ZeroStoppingDistanceEndsOnTheDestination) {
    NavCrowd crowd(OpenRoom());
    auto agent = crowd.Add(Vector3(-3, 0, 0), {});
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(3, 0, 2)));
    WalkToEnd(crowd, agent);
    EXPECT_FALSE(crowd.HasPath(agent));
    // Compared exactly: with no stopping distance to spare, the agent has to end on the point and
    // not just near it.
    EXPECT_EQ(crowd.RemainingDistance(agent), 0.0f);
    EXPECT_NEAR(crowd.Position(agent).x, 3.0f, 1e-4f);
    EXPECT_NEAR(crowd.Position(agent).z, 2.0f, 1e-4f);
}

TEST(NavCrowd, DestinationOffTheMeshIsRefusedAndTheWalkGoesOn) {
    NavCrowd crowd(OpenRoom());
    auto agent = crowd.Add(Vector3(-3, 0, 0), {});
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(3, 0, 0)));
    // A refused destination changes nothing: the earlier path and goal stay in force.
    EXPECT_FALSE(crowd.SetDestination(agent, Vector3(50, 0, 50)));
    EXPECT_TRUE(crowd.HasPath(agent));
    EXPECT_NEAR(crowd.Destination(agent).x, 3.0f, 1e-3f);
    EXPECT_FALSE(crowd.Add(Vector3(50, 0, 50), {}).valid());
}

TEST(NavCrowd, DestinationIsProjectedOntoTheMesh) {
    NavCrowd crowd(RoomWithWall());
    auto agent = crowd.Add(Vector3(-5, 0, 0), {});
    // Inside the wall: the agent goes to the nearest reachable point instead.
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(0.0f, 0.5f, 5.9f)));
    Vector3 d = crowd.Destination(agent);
    EXPECT_FALSE(InsideWall(d, 0.0f));
    // The requested height of 0.5 is brought down to about floor level as well.
    EXPECT_NEAR(d.y, 0.0f, 0.3f);
}

TEST(NavCrowd, SpeedChangesMidWalk) {
    NavCrowd crowd(OpenRoom());
    NavAgentParams params;
    params.speed = 4.0f;
    params.acceleration = 100.0f;
    auto agent = crowd.Add(Vector3(-8, 0, 0), params);
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(8, 0, 0)));
    // At 100 units a second squared, full speed takes 0.04 s, so half a second is ample, and the
    // agent is still far from its goal.
    for (int i = 0; i < 30; ++i) crowd.Update(kDt);
    EXPECT_NEAR(glm::length(crowd.Velocity(agent)), 4.0f, 0.2f);
    params.speed = 1.0f;
    // The new speed applies to the walk in progress; no new destination is needed.
    crowd.SetParams(agent, params);
    for (int i = 0; i < 10; ++i) crowd.Update(kDt);
    EXPECT_NEAR(glm::length(crowd.Velocity(agent)), 1.0f, 0.05f);
    EXPECT_TRUE(crowd.HasPath(agent));
}

TEST(NavCrowd, StoppedAgentStandsStillAndResumes) {
    NavCrowd crowd(OpenRoom());
    auto agent = crowd.Add(Vector3(-5, 0, 0), {});
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(5, 0, 0)));
    for (int i = 0; i < 30; ++i) crowd.Update(kDt);
    crowd.SetStopped(agent, true);
    EXPECT_TRUE(crowd.IsStopped(agent));
    // Stopping clears the velocity at once, without an Update in between. The path is kept, so the
    // agent can go on later without a new destination.
    EXPECT_EQ(crowd.Velocity(agent), Vector3(0.0f));
    Vector3 at = crowd.Position(agent);
    for (int i = 0; i < 30; ++i) crowd.Update(kDt);
    EXPECT_EQ(crowd.Position(agent), at);
    EXPECT_TRUE(crowd.HasPath(agent));
    crowd.SetStopped(agent, false);
    WalkToEnd(crowd, agent);
    EXPECT_NEAR(crowd.Position(agent).x, 5.0f, 1e-3f);
}

TEST(NavCrowd, TurnsTowardItsMotionAtItsAngularSpeed) {
    NavCrowd crowd(OpenRoom());
    NavAgentParams params;
    params.angularSpeed = 90.0f;
    auto agent = crowd.Add(Vector3(0, 0, 0), params);
    crowd.SetForward(agent, Vector3(0, 0, 1));
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(8, 0, 0)));  // straight to the right
    for (int i = 0; i < 30; ++i) crowd.Update(kDt);               // half a second: 45 degrees
    Vector3 f = crowd.Forward(agent);
    // Yaw is 0 facing +z and 90 facing +x, hence x before z in atan2.
    float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    EXPECT_NEAR(yaw, 45.0f, 2.0f);
    // Another second at 90 degrees a second would overshoot to 135; the turn has to end at 90, the
    // direction of motion.
    for (int i = 0; i < 60; ++i) crowd.Update(kDt);
    f = crowd.Forward(agent);
    EXPECT_NEAR(std::atan2(f.x, f.z) * Mathf::Rad2Deg, 90.0f, 1.0f);
}

TEST(NavCrowd, CrossingAgentsDoNotOverlap) {
    NavCrowd crowd(OpenRoom());
    auto a = crowd.Add(Vector3(-6, 0, 0), {});
    auto b = crowd.Add(Vector3(0, 0, -6), {});
    auto c = crowd.Add(Vector3(6, 0, 0.1f), {});
    ASSERT_TRUE(crowd.SetDestination(a, Vector3(6, 0, 0)));
    ASSERT_TRUE(crowd.SetDestination(b, Vector3(0, 0, 6)));
    ASSERT_TRUE(crowd.SetDestination(c, Vector3(-6, 0, 0)));
    // Starts above any distance possible in the room, whose diagonal is about 28.3, so the first
    // pair measured replaces it.
    float closest = 100.0f;
    for (int i = 0; i < 600; ++i) {
        crowd.Update(kDt);
        // Every pair is measured after every update, since an overlap could last a single frame.
        for (auto [p, q] : {std::pair{a, b}, std::pair{a, c}, std::pair{b, c}}) {
            Vector3 d = crowd.Position(p) - crowd.Position(q);
            closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
        }
    }
    EXPECT_GE(closest, 0.99f);  // two radii of 0.5
    for (auto h : {a, b, c}) EXPECT_FALSE(crowd.HasPath(h));
}

TEST(NavCrowd, LessImportantAgentYields) {
    // Two agents walk head on along the same line; the one that yields leaves
    // the line further.
    auto deviations = [](int priorityA, int priorityB) {
        NavCrowd crowd(OpenRoom());
        NavAgentParams pa, pb;
        pa.avoidancePriority = priorityA;
        pb.avoidancePriority = priorityB;
        auto a = crowd.Add(Vector3(-6, 0, 0), pa);
        auto b = crowd.Add(Vector3(6, 0, 0), pb);
        crowd.SetDestination(a, Vector3(6, 0, 0));
        crowd.SetDestination(b, Vector3(-6, 0, 0));
        float da = 0.0f, db = 0.0f;
        for (int i = 0; i < 600; ++i) {
            crowd.Update(kDt);
            da = std::max(da, std::fabs(crowd.Position(a).z));
            db = std::max(db, std::fabs(crowd.Position(b).z));
        }
        return std::pair{da, db};
    };
    // The lower number is the more important agent. The second run swaps the priorities, so the
    // outcome cannot come from the order of adding or the side an agent starts on.
    auto [a45, b50] = deviations(45, 50);
    EXPECT_LT(a45 * 2.0f, b50) << a45 << " vs " << b50;
    auto [a50, b45] = deviations(50, 45);
    EXPECT_LT(b45 * 2.0f, a50) << b45 << " vs " << a50;
}

TEST(NavCrowd, FollowingSmallOutsideMovesKeepsThePath) {
    NavCrowd crowd(OpenRoom());
    auto agent = crowd.Add(Vector3(-6, 0, 0), {});
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(6, 0, 0)));
    // Something else nudges the agent sideways every frame for a second (a
    // parent's tween): it keeps its path and makes progress meanwhile.
    for (int frame = 0; frame < 60; ++frame) {
        Vector3 p = crowd.Position(agent);
        // A shift of 0.01 counts as following along and not as a jump, so the path must still be
        // there before the next Update.
        ASSERT_TRUE(crowd.Place(agent, p + Vector3(0.0f, 0.0f, 0.01f)));
        ASSERT_TRUE(crowd.HasPath(agent)) << frame;
        crowd.Update(kDt);
    }
    EXPECT_GT(crowd.Position(agent).x, -6.0f + 2.0f);
    WalkToEnd(crowd, agent);
    EXPECT_FALSE(crowd.HasPath(agent));
    EXPECT_NEAR(crowd.Position(agent).x, 6.0f, 1e-3f);
    EXPECT_NEAR(crowd.Position(agent).z, 0.0f, 1e-3f);
}

TEST(NavCrowd, PlaceFarAwayReplansAndWarpDropsThePath) {
    NavCrowd crowd(RoomWithWall());
    auto agent = crowd.Add(Vector3(-5, 0, 0), {});
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(5, 0, 8)));
    ASSERT_TRUE(crowd.Place(agent, Vector3(5, 0, -8)));  // across the wall
    EXPECT_NEAR(crowd.Position(agent).x, 5.0f, 1e-3f);
    EXPECT_TRUE(crowd.HasPath(agent));
    // Replanned from the new place: z from -8 to 8 at x = 5 is a clear line of 16 beside the wall.
    EXPECT_NEAR(crowd.RemainingDistance(agent), 16.0f, 0.1f);

    ASSERT_TRUE(crowd.Warp(agent, Vector3(-5, 0, -5)));
    EXPECT_FALSE(crowd.HasPath(agent));
    EXPECT_EQ(crowd.Velocity(agent), Vector3(0.0f));
    // A failed warp leaves the agent where it was.
    EXPECT_FALSE(crowd.Warp(agent, Vector3(40, 0, 40)));
    EXPECT_NEAR(crowd.Position(agent).z, -5.0f, 1e-3f);
}

TEST(NavCrowd, RemovedHandlesGoStaleAndSlotsAreReused) {
    // Room for two agents, so the third Add fails until a slot is freed.
    NavCrowd crowd(OpenRoom(), 2);
    auto a = crowd.Add(Vector3(0, 0, 0), {});
    auto b = crowd.Add(Vector3(2, 0, 0), {});
    EXPECT_FALSE(crowd.Add(Vector3(4, 0, 0), {}).valid());  // full
    crowd.Remove(a);
    EXPECT_FALSE(crowd.Contains(a));
    EXPECT_FALSE(crowd.SetDestination(a, Vector3(1, 0, 1)));
    auto c = crowd.Add(Vector3(4, 0, 0), {});
    ASSERT_TRUE(c.valid());
    EXPECT_EQ(c.slot, a.slot);
    // The old handle names the slot that c now occupies, yet it must not pass for c. Whoever keeps
    // a handle after Remove would otherwise steer another agent.
    EXPECT_FALSE(crowd.Contains(a));
    EXPECT_TRUE(crowd.Contains(b));
    EXPECT_EQ(crowd.AgentCount(), 2);
}

TEST(NavCrowd, RebuiltMeshKeepsAgentsWalking) {
    NavCrowd crowd(OpenRoom());
    auto agent = crowd.Add(Vector3(-5, 0, 0), {});
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(5, 0, 0)));
    for (int i = 0; i < 20; ++i) crowd.Update(kDt);
    Vector3 at = crowd.Position(agent);
    // The wall appears across the path of a walking agent. The position must carry over and the
    // path must be replanned within this call, as no Update runs before the checks.
    crowd.SetMesh(RoomWithWall());
    EXPECT_NEAR(crowd.Position(agent).x, at.x, 1e-3f);
    EXPECT_TRUE(crowd.HasPath(agent));
    EXPECT_GT(crowd.RemainingDistance(agent), 10.0f);  // now around the wall
    WalkToEnd(crowd, agent);
    EXPECT_NEAR(crowd.Position(agent).x, 5.0f, 1e-3f);
}
