// Walks that must end: crowds sent to points close together, goals against
// walls and machines, and agents meeting in a doorway. Each test prints how
// long the last agent took, against the bound it asserts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshBuilder.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The shop floor: a desk across the front, machines along the back wall.
std::shared_ptr<NavMesh> ShopFloor() {
    NavMeshSource src;
    src.AddFloor(-20, -15, 20, 15);
    src.AddObstacle(Vector3(0, 1, -9), Vector3(8, 1, 1));
    for (int i = 0; i < 4; ++i) src.AddObstacle(Vector3(-12.0f + i * 8.0f, 1, 12), Vector3(1.5f, 1, 1.5f));
    return NavMeshBuilder::Build(src, {});
}

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Steps until every agent has ended its walk; the frames it took, or -1.
int FramesUntilAllArrive(NavCrowd& crowd, const std::vector<NavAgentHandle>& agents, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
        crowd.Update(kDt);
        if (std::none_of(agents.begin(), agents.end(), [&](NavAgentHandle h) { return crowd.HasPath(h); }))
            return frame;
    }
    return -1;
}

struct Pace {
    const char* name;
    float speed, acceleration, stoppingDistance;

    NavAgentParams Params() const {
        NavAgentParams p;
        p.speed = speed;
        p.acceleration = acceleration;
        p.stoppingDistance = stoppingDistance;
        return p;
    }
};
const Pace kPaces[] = {{"strolling", 3.5f, 8.0f, 0.0f}, {"the shop's pace", 15.0f, 30.0f, 0.2f}};

}  // namespace

TEST(NavArrival, ThirtyCustomersReachThirtyPointsCloseTogether) {
    // Six points at the desk 1.5 apart, and four rows of six queue points
    // 2.5 behind one another and 3 apart: the shop's busiest moment.
    std::vector<Vector3> points;
    for (int i = 0; i < 6; ++i) points.emplace_back(-3.75f + 1.5f * i, 0.0f, -7.0f);
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 6; ++i) points.emplace_back(-7.5f + 3.0f * i, 0.0f, -4.5f + 2.5f * row);
    auto mesh = ShopFloor();
    ASSERT_TRUE(mesh);
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.name);
        NavCrowd crowd(mesh);
        std::mt19937 rng(5);
        std::vector<Vector3> order = points;
        std::shuffle(order.begin(), order.end(), rng);
        std::vector<NavAgentHandle> agents;
        for (int i = 0; i < 30; ++i) {
            // They come in through the door in a crowd.
            const Vector3 door(-6.0f + 1.2f * static_cast<float>(i % 10), 0.0f, 6.0f + 1.2f * static_cast<float>(i / 10));
            auto h = crowd.Add(door, pace.Params());
            ASSERT_TRUE(h.valid());
            ASSERT_TRUE(crowd.SetDestination(h, order[static_cast<size_t>(i)]));
            agents.push_back(h);
        }
        const int bound = 20 * 60;
        const int frames = FramesUntilAllArrive(crowd, agents, bound);
        std::printf("[ %s ] 30 customers: the last arrived after %.2f s (bound %.0f s)\n", pace.name,
                    static_cast<float>(frames) * kDt, static_cast<float>(bound) * kDt);
        EXPECT_GT(frames, 0) << "not every customer arrived";
        for (size_t i = 0; i < agents.size(); ++i) {
            EXPECT_FALSE(crowd.HasPath(agents[i])) << "customer " << i;
            EXPECT_LE(crowd.RemainingDistance(agents[i]), std::max(pace.stoppingDistance, 0.05f) + 1e-3f) << i;
            EXPECT_EQ(crowd.Velocity(agents[i]), Vector3(0.0f)) << i;
        }
    }
}

TEST(NavArrival, APointBesideAStandingAgentIsReached) {
    // From every side, at both paces: the standing neighbour neither pushes
    // the walker off its point nor holds it short.
    auto mesh = ShopFloor();
    const Vector3 standing(0, 0, 0), point(1.5f, 0, 0);
    for (const Pace& pace : kPaces)
        for (const Vector3& from : {Vector3(-6, 0, 0), Vector3(1.5f, 0, -6), Vector3(8, 0, 0), Vector3(1.5f, 0, 6)}) {
            SCOPED_TRACE(std::string(pace.name) + " from " + std::to_string(from.x) + ", " + std::to_string(from.z));
            NavCrowd crowd(mesh);
            const NavAgentParams p = pace.Params();
            auto still = crowd.Add(standing, p);
            auto walker = crowd.Add(from, p);
            ASSERT_TRUE(crowd.SetDestination(walker, point));
            EXPECT_GT(FramesUntilAllArrive(crowd, {walker}, 5 * 60), 0);
            EXPECT_LE(Flat(crowd.Position(walker), point), std::max(pace.stoppingDistance, 1e-3f) + 1e-3f);
            EXPECT_EQ(crowd.Velocity(walker), Vector3(0.0f));
            EXPECT_LE(Flat(crowd.Position(still), standing), 0.05f);
        }
}

TEST(NavArrival, ALoneAgentReachesGoalsOnTheEdgeOfTheMesh) {
    auto mesh = ShopFloor();
    struct Goal {
        const char* where;
        Vector3 target;
    };
    const Goal goals[] = {
        {"beside a machine", Vector3(-12, 0, 10.0f)},         // the machine's front face is at z = 10.5
        {"inside a machine's edge", Vector3(-11, 0, 10.8f)},  // the nearest reachable point instead
        {"against the desk", Vector3(3, 0, -7.6f)},
        {"on the floor's edge", Vector3(19.8f, 0, 0)},
        {"in a corner", Vector3(-19.9f, 0, -14.9f)},
    };
    for (const Pace& pace : kPaces)
        for (const Goal& goal : goals) {
            SCOPED_TRACE(std::string(pace.name) + ", " + goal.where);
            NavCrowd crowd(mesh);
            auto agent = crowd.Add(Vector3(0, 0, 2), pace.Params());
            ASSERT_TRUE(crowd.SetDestination(agent, goal.target));
            const Vector3 destination = crowd.Destination(agent);
            EXPECT_GT(FramesUntilAllArrive(crowd, {agent}, 10 * 60), 0);
            EXPECT_LE(Flat(crowd.Position(agent), destination), std::max(pace.stoppingDistance, 1e-3f) + 1e-3f);
            EXPECT_EQ(crowd.Velocity(agent), Vector3(0.0f));
        }
}

TEST(NavArrival, FourFromEachSideGetThroughADoorwayOneAgentWide) {
    // Two rooms and a wall between them with a door 1.5 wide: after the
    // agents' clearance, room for one agent and never two side by side.
    NavMeshSource src;
    src.AddFloor(-10, -10, 10, 10);
    src.AddObstacle(Vector3(0, 1, -5.375f), Vector3(0.5f, 1, 4.625f));
    src.AddObstacle(Vector3(0, 1, 5.375f), Vector3(0.5f, 1, 4.625f));
    auto mesh = NavMeshBuilder::Build(src, {});
    ASSERT_TRUE(mesh);
    std::vector<Vector3> through;
    ASSERT_TRUE(mesh->FindPath(Vector3(-5, 0, 0), Vector3(5, 0, 0), through));
    ASSERT_LT(through.size(), 4u) << "the door must be open";

    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.name);
        NavCrowd crowd(mesh);
        std::vector<NavAgentHandle> agents;
        std::vector<Vector3> goals;
        for (int side : {-1, 1})
            for (int i = 0; i < 4; ++i) {
                const float z = -2.25f + 1.5f * static_cast<float>(i);
                auto h = crowd.Add(Vector3(4.0f * static_cast<float>(side), 0, z), pace.Params());
                goals.emplace_back(-6.0f * static_cast<float>(side), 0.0f, z);
                ASSERT_TRUE(crowd.SetDestination(h, goals.back()));
                agents.push_back(h);
            }
        const int bound = 30 * 60;
        const int frames = FramesUntilAllArrive(crowd, agents, bound);
        std::printf("[ %s ] the doorway: the last of eight arrived after %.2f s (bound %.0f s)\n", pace.name,
                    static_cast<float>(frames) * kDt, static_cast<float>(bound) * kDt);
        EXPECT_GT(frames, 0) << "someone is still in the door";
        for (size_t i = 0; i < agents.size(); ++i)
            EXPECT_LE(Flat(crowd.Position(agents[i]), goals[i]), std::max(pace.stoppingDistance, 0.05f) + 1e-3f) << i;
    }
}
