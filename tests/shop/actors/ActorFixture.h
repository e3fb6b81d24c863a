/*
 * Gives the actor tests a walkable floor, a way to build complete actors and a record of the
 * animations they ask for. SetUp lays the floor and its navigation mesh, then MakeActor assembles
 * an actor while it is inactive and wakes it once its parts are in place. Wrapping the actor type
 * in Recording keeps its triggers for later checks, with Id turning a trigger's name into the
 * number recorded.
 */
#pragma once
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "framework/events/ShopEvents.h"
#include "shop/actors/ActorAnimationHandler.h"
#include "shop/actors/ActorAnimationIds.h"
#include "shop/actors/ActorBase.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace actor_tests {

// Keeps every trigger an actor sets, in order.
template <class Base>
class Recording : public Base {
public:
    std::vector<int> triggers;
    // Records the trigger and still passes it on, so the animator behaves as it would without the
    // wrapper. This catches calls made through Base only because SetAnimation is virtual there.
    void SetAnimation(int id) override {
        triggers.push_back(id);
        Base::SetAnimation(id);
    }
    int Count(int id) const {
        int n = 0;
        for (int t : triggers) n += t == id;
        return n;
    }
    // 0 stands for no trigger so far.
    int Last() const { return triggers.empty() ? 0 : triggers.back(); }
};

inline int Id(const char* name) { return engine::Animator::StringToHash(name); }

// Distance on the ground, leaving out height: from {0, 5, 0} to {3, 0, 4} it is 5.
inline float Flat(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A floor with its navigation mesh, and actors built the way the character
// templates are: agent, animation handler and the model's animator.
class ActorFixture : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    void SetUp() override {
        auto& floor = tw.Create("Floor");
        // Half the thickness of 0.1 below zero, so the top of the floor lies at y = 0, the height
        // at which the tests place actors and points.
        floor.transform().SetPosition({0.0f, -0.05f, 0.0f});
        floor.AddComponent<engine::NavMeshModifier>().size = {30.0f, 0.1f, 30.0f};
        tw.Create("Navigation").AddComponent<engine::NavMeshSurface>();
    }

    static engine::Ref<engine::AnimatorControllerAsset> Controller() {
        return engine::Resources::Load<engine::AnimatorControllerAsset>("animators/Character.controller");
    }

    // Adds the actor parts to an inactive object, then shows it, so the
    // actor wakes with its agent and animator in place.
    template <class A>
    A& MakeActor(const engine::Vector3& at, engine::Transform* parent = nullptr, const std::string& name = "Actor",
                 const std::function<void(engine::GameObject&)>& dress = nullptr) {
        auto& go = tw.Create(name, parent);
        go.SetActive(false);
        go.transform().SetPosition(at);
        auto& agent = go.AddComponent<engine::NavMeshAgent>();
        agent.radius = 0.3f;
        // At this rate the speed of 4 is reached in 0.1 s, so starting and stopping hardly affect
        // how long a walk takes.
        agent.acceleration = 40.0f;
        auto& model = tw.Create("Model", &go.transform());
        auto& animator = model.AddComponent<engine::Animator>();
        animator.SetController(Controller());
        auto& anchor = tw.Create("CarryAnchor", &go.transform());
        anchor.transform().SetLocalPosition({0.0f, 0.8f, 0.5f});
        auto& dummy = anchor.AddComponent<engine::MeshRenderer>();
        go.AddComponent<ActorAnimationHandler>();
        auto& actor = go.AddComponent<A>();
        actor.animator = engine::Ref<engine::Animator>(&animator);
        actor.dummyContainer = engine::Ref<engine::Renderer>(&dummy);
        actor.baseMovementSpeed = 4.0f;
        // The last chance to add parts or set fields before the actor wakes. An empty function is
        // skipped.
        if (dress) dress(go);
        go.SetActive(true);
        actor.SetMovementSpeed(4.0f);
        return actor;
    }

    // The position is in world space even under a parent, so nested points can be given plain
    // floor coordinates.
    engine::Transform& Point(const std::string& name, const engine::Vector3& at, float yaw = 0.0f,
                             engine::Transform* parent = nullptr) {
        auto& go = tw.Create(name, parent);
        go.transform().SetPosition(at);
        go.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        return go.transform();
    }
};

}  // namespace actor_tests
