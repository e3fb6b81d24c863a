/*
 * Loads the real character templates and checks that they arrive fully wired, and that their
 * animations move the model as expected. Spawn makes an instance from a template by name; the
 * first test inspects the components of three characters and the log, the second steps a worker
 * through a walk and a carry pose and measures its limbs. Both depend on the child names and
 * trigger names inside the templates, so renaming one there breaks a test here.
 */
#include "tests/shop/actors/ActorFixture.h"

#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "framework/utilities/MaterialSetRandomizer.h"
#include "shop/actors/Customer.h"
#include "shop/ui/CustomerHUD.h"
#include "shop/ui/WorkerTimerUI.h"

using namespace actor_tests;
using Shop::Actors::Customers::Base::Customer;

namespace {

class CharacterTemplates : public ActorFixture {
protected:
    // The camera is in place before a template is spawned, so code that looks for the main camera
    // during start-up can find it.
    void SetUp() override {
        ActorFixture::SetUp();
        auto& cam = tw.Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        cam.transform().SetPosition({0.0f, 10.0f, -8.0f});
    }

    engine::GameObject& Spawn(const std::string& name, const engine::Vector3& at = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject* proto = engine::Resources::LoadTemplate("shop/" + name);
        EXPECT_NE(proto, nullptr) << name;
        return engine::Instantiate(*proto, at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
};

}  // namespace

TEST_F(CharacterTemplates, LoadWiredAndQuiet) {
    for (const char* name : {"Customer", "Worker", "CustomerVIP"}) {
        SCOPED_TRACE(name);
        engine::GameObject& go = Spawn(name);
        ActorBase* actor = go.GetComponent<ActorBase>();
        ASSERT_NE(actor, nullptr);
        ASSERT_TRUE(actor->animator);
        EXPECT_NE(actor->DummyContainerPosition(), nullptr);
        EXPECT_NE(actor->Agent(), nullptr);
        ASSERT_NE(actor->AnimHandler(), nullptr);
        EXPECT_EQ(actor->AnimHandler()->Anim(), actor->animator.get()) << "one animator for both ways in";
        std::vector<std::string> triggers;
        for (const auto& p : actor->animator->parameters())
            if (p.type == engine::AnimatorParameterType::Trigger) triggers.push_back(p.name);
        // These names must exist as parameters of type Trigger; a parameter of the same name but
        // another type does not count.
        for (const char* t : {"Idle", "IdleCarry", "IdleWaiting", "Walking", "WalkingCarry", "Typing", "Wave"})
            EXPECT_NE(std::find(triggers.begin(), triggers.end(), t), triggers.end()) << t;
    }
    // The characters spawned in the loop are still in the scene, so a lookup by type finds one
    // without keeping a pointer from the loop.
    Customer& customer = *engine::FindObjectOfType<Customer>();
    EXPECT_NE(customer.HUD(), nullptr);
    EXPECT_TRUE(customer.HUD()->group && customer.HUD()->iconImage);
    EXPECT_EQ(customer.GetComponentsInChildren<Utilities::MaterialSetRandomizer>().size(), 2u);
    WorkerTimerUI* timer = engine::FindObjectOfType<WorkerTimerUI>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->timerGroup && timer->timerFill);
    // Two frames let start-up and first updates run, so whatever they log is there to be checked.
    // The message after each check is evaluated only on failure, so [0] is not applied to an empty
    // list.
    tw.Step(2);
    EXPECT_TRUE(tw.log().Texts(engine::LogLevel::Warning).empty()) << tw.log().Texts(engine::LogLevel::Warning)[0];
    EXPECT_TRUE(tw.log().Texts(engine::LogLevel::Error).empty()) << tw.log().Texts(engine::LogLevel::Error)[0];
}

TEST_F(CharacterTemplates, AWalkSwingsTheLegsAndACarryHoldsTheArmsOut) {
    engine::GameObject& go = Spawn("Worker", {-4.0f, 0.0f, 0.0f});
    ActorBase& worker = *go.GetComponent<ActorBase>();
    engine::Transform* leg = go.transform().Find("Model/LegL");
    engine::Transform* arm = go.transform().Find("Model/Body/ArmR");
    ASSERT_TRUE(leg && arm);
    tw.Step();
    engine::Transform& target = Point("Target", {4.0f, 0.0f, 0.0f});
    worker.Move(&target, nullptr);
    // Both start at zero, so the leg has to swing past 15 degrees in each direction to satisfy the
    // two checks.
    float low = 0.0f, high = 0.0f;
    for (int i = 0; i < 60; ++i) {
        tw.Step();
        const float x = leg->localEulerAngles().x;
        // Maps an angle from 0 to 360 onto a signed one: 340 becomes -20, while 20 stays 20.
        // Without this a backward swing would read as a large forward one.
        const float a = x > 180.0f ? x - 360.0f : x;
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_LT(low, -15.0f);
    EXPECT_GT(high, 15.0f);
    auto& crate = tw.Create("Crate");
    worker.PickupContainer(&crate.transform());
    worker.AnimHandler()->IdleCarryAnim();
    tw.Step(3);
    // Turns the direction of a hanging arm by the arm's rotation. Its z is the cosine of the angle
    // to straight ahead, so more than 0.8 means within about 37 degrees of it.
    const engine::Vector3 hand = arm->localRotation() * engine::Vector3(0.0f, -1.0f, 0.0f);
    EXPECT_GT(hand.z, 0.8f) << "arms reach forward under the crate";
}
