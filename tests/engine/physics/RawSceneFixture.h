/*
 * Gives each test a fresh physics scene with the fixture itself as its listener. The shape and
 * body helpers configure objects, add them to the scene and hand back references. Step advances
 * the simulation and delivers the pending events to OnPhysicsEvent, which appends copies to a log
 * that Count later searches. Nothing here clears that log, so counts cover the whole test so far.
 */
#pragma once
// A small harness around PhysicsScene for tests of the Bullet-facing layer.
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace physics_test {

// Outlives the callback: the contact points are copied out of the event's pointer and count, while
// the shapes stay plain pointers compared by address.
struct Recorded {
    engine::PhysicsEventType type;
    engine::PhysicsShape* a;
    engine::PhysicsShape* b;
    engine::Vector3 impulse;
    std::vector<engine::ContactPointData> contacts;
    bool Involves(const engine::PhysicsShape& s) const { return a == &s || b == &s; }
};

class RawScene : public ::testing::Test, public engine::PhysicsEventListener {
protected:
    engine::PhysicsScene scene;
    std::vector<Recorded> events;
    // Optional hook, called after the event is stored, so it already finds it in the log.
    std::function<void(const engine::PhysicsEvent&)> onEvent;

    RawScene() { scene.SetListener(this); }

    void OnPhysicsEvent(const engine::PhysicsEvent& e) override {
        events.push_back({e.type, e.a, e.b, e.impulse, {e.contacts, e.contacts + e.contactCount}});
        if (onEvent) onEvent(e);
    }

    // Events are delivered after each 0.02 s step, not once at the end, so Step(50) covers one
    // second with 50 deliveries.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            scene.Step(0.02f);
            scene.DeliverEvents();
        }
    }

    // A null shape counts every event of the type; otherwise the shape may be on either side of
    // the pair.
    int Count(engine::PhysicsEventType type, const engine::PhysicsShape* s = nullptr) const {
        int n = 0;
        for (const auto& e : events)
            if (e.type == type && (!s || e.a == s || e.b == s)) ++n;
        return n;
    }

    // With a body, pos is unused and the shape gets a zero pose. Pose, layer, attachment and
    // trigger flag are all set before AddShape.
    engine::PhysicsShape& Box(engine::Vector3 pos, engine::Vector3 size, engine::PhysicsBody* body = nullptr,
                              bool trigger = false, int layer = 0) {
        engine::PhysicsShape& s = scene.CreateShape();
        engine::ShapeDesc d;
        d.kind = engine::ShapeKind::Box;
        d.size = size;
        s.SetDesc(d);
        s.SetLayer(layer);
        s.SetPose(body ? engine::Vector3(0.0f) : pos, engine::Quaternion(1, 0, 0, 0));
        scene.AttachShape(s, body);
        scene.SetTrigger(s, trigger);
        scene.AddShape(s);
        return s;
    }

    engine::PhysicsShape& Sphere(engine::Vector3 pos, float radius, engine::PhysicsBody* body = nullptr,
                                 bool trigger = false, int layer = 0) {
        engine::PhysicsShape& s = scene.CreateShape();
        engine::ShapeDesc d;
        d.kind = engine::ShapeKind::Sphere;
        d.radius = radius;
        s.SetDesc(d);
        s.SetLayer(layer);
        s.SetPose(body ? engine::Vector3(0.0f) : pos, engine::Quaternion(1, 0, 0, 0));
        scene.AttachShape(s, body);
        scene.SetTrigger(s, trigger);
        scene.AddShape(s);
        return s;
    }

    engine::PhysicsBody& Body(engine::Vector3 pos, bool kinematic = false, float mass = 1.0f) {
        engine::PhysicsBody& b = scene.CreateBody();
        b.SetMass(mass);
        b.SetKinematic(kinematic);
        b.SetPose(pos, engine::Quaternion(1, 0, 0, 0));
        scene.AddBody(b);
        return b;
    }

    // Centre -0.5 and height 1 put the top surface at y = 0.
    engine::PhysicsShape& Floor() { return Box({0, -0.5f, 0}, {40, 1, 40}); }
};

}  // namespace physics_test
