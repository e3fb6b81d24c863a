/*
 * Gives the component tests a world to step, short builders for boxes, bodies and a floor, and a
 * behaviour that logs what it hears. The builders add components to objects of one shared
 * TestWorld, and a test then calls tw.Step to let physics run. Callbacks end in the Recorder,
 * which writes its log before it runs an optional hook, so a test can act from inside a callback.
 */
#pragma once
// The test world with helpers to build physics objects and a behaviour that
// records the callbacks it gets.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// Writes "TriggerEnter Other", "CollisionEnter Other" and so on.
class Recorder : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    // Holds enters only; a collision exit leaves a line in calls but nothing here.
    std::vector<engine::Collision> collisions;
    int stays = 0;
    // Runs inside the callback. It gets the bare event, such as "TriggerEnter", without the other
    // object's name.
    std::function<void(const std::string& what, engine::GameObject& other)> then;

    // Compares whole lines: "CollisionEnter Floor" can match, a bare "CollisionEnter" never does.
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& c : calls) n += c == line;
        return n;
    }

protected:
    void OnTriggerEnter(engine::Collider& o) override { Note("TriggerEnter", o.gameObject()); }
    void OnTriggerExit(engine::Collider& o) override { Note("TriggerExit", o.gameObject()); }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
    void OnCollisionEnter(const engine::Collision& c) override {
        // Stored before Note, so that the hook already finds this collision in the list.
        collisions.push_back(c);
        Note("CollisionEnter", *c.gameObject);
    }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", *c.gameObject); }

private:
    void Note(const std::string& what, engine::GameObject& other) {
        // The name is copied into the log before the hook runs, because the hook may destroy the
        // other object.
        calls.push_back(what + " " + other.name);
        if (then) then(what, other);
    }
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    // The position is set after parenting and in world space: a wheel made at y = 1.5 under a cart
    // at y = 2 starts 0.5 below it.
    engine::GameObject& Make(const std::string& name, engine::Vector3 pos, engine::Transform* parent = nullptr) {
        engine::GameObject& go = tw.Create(name, parent);
        go.transform().SetPosition(pos);
        return go;
    }
    engine::BoxCollider& Box(engine::GameObject& go, engine::Vector3 size = engine::Vector3(1.0f), bool trigger = false) {
        auto& c = go.AddComponent<engine::BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
        return c;
    }
    engine::Rigidbody& Body(engine::GameObject& go, bool kinematic = false) {
        auto& rb = go.AddComponent<engine::Rigidbody>();
        rb.SetKinematic(kinematic);
        return rb;
    }
    // The top face is at y = 0, as -0.5 plus half the height of 1. Without a body it stays static.
    engine::GameObject& Floor() {
        engine::GameObject& f = Make("Floor", {0, -0.5f, 0});
        Box(f, {40, 1, 40});
        return f;
    }
};

}  // namespace physics_test
