/*
 * Checks how a singleton component is found, created, registered and replaced, using a small
 * service that counts its own activity. The first copy to wake registers itself and runs its
 * wake-up hook; a later copy must remove itself without running that hook or subscribing to
 * events. Instance() returns the registered copy or creates an object for one, except while the
 * application quits. Destruction completes during a world step, so several tests check the state
 * both before and after a frame.
 */
#include "framework/core/Singleton.h"

#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/events/LevelEvents.h"

#include <gtest/gtest.h>

using Brackwell::Events::LevelEvents;

namespace {

// A service that counts what it does, as the game's services would do it:
// its own wake-up work, and a channel subscription while enabled.
class CountingService : public Brackwell::Utilities::Singleton<CountingService> {
public:
    // The counters are static so that they add up over all copies: a duplicate that acted as a
    // service would raise them to 2. They outlive a single test, which is why the fixture sets
    // them back to zero.
    inline static int wakeUps = 0;
    inline static int heardStarted = 0;
    // Belongs to one copy, unlike the counters, so a value set on the first service shows later
    // that the same object survived.
    int state = 0;

protected:
    void AwakeInstance() override { ++wakeUps; }
    void OnEnable() override { LevelEvents::OnStarted.Add(this, &CountingService::OnStarted); }
    void OnDisable() override { LevelEvents::OnStarted.Remove(this, &CountingService::OnStarted); }

private:
    void OnStarted() { ++heardStarted; }
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        CountingService::wakeUps = 0;
        CountingService::heardStarted = 0;
    }

    // Runs one step, in which objects marked for destruction are really removed.
    void Frame() { world.Step(0.02f); }

    engine::World world;
};

}  // namespace

TEST_F(SingletonTest, InstanceCreatesOneObjectNamedAfterTheClass) {
    CountingService* service = CountingService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject().name, "CountingService");
    EXPECT_EQ(CountingService::Instance(), service);
    EXPECT_EQ(CountingService::wakeUps, 1);
    EXPECT_EQ(engine::FindObjectsOfType<CountingService>().size(), 1u);
    // It survives scene loads.
    EXPECT_EQ(service->gameObject().scene(), &world.GetSystem<engine::SceneManager>().persistentScene());
}

TEST_F(SingletonTest, ADuplicateDestroysItselfWithoutActingAsASecondService) {
    auto& first = engine::GameObject::Create("First").AddComponent<CountingService>();
    first.state = 42;
    auto& second = engine::GameObject::Create("Second").AddComponent<CountingService>();
    // This reference turns false once its component is destroyed, so the test can ask about the
    // duplicate after the frame without touching a dead object.
    engine::Ref<CountingService> duplicate(&second);

    EXPECT_EQ(CountingService::Instance(), &first);
    EXPECT_EQ(CountingService::wakeUps, 1) << "the duplicate ran the service's own wake-up";
    LevelEvents::OnStarted.Raise();
    EXPECT_EQ(CountingService::heardStarted, 1) << "the duplicate subscribed like a second service";

    Frame();
    EXPECT_FALSE(duplicate) << "the duplicate's object is gone after the frame";
    EXPECT_EQ(CountingService::Instance(), &first);
    EXPECT_EQ(CountingService::Instance()->state, 42);
}

TEST_F(SingletonTest, InstanceAfterDestructionFindsAnotherOrCreatesOne) {
    CountingService* first = CountingService::Instance();
    engine::Destroy(&first->gameObject());
    Frame();

    CountingService* second = CountingService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().name, "CountingService");
    // Two wake-ups, one for the destroyed service and one for the new one, show that the second
    // was really created and set up.
    EXPECT_EQ(CountingService::wakeUps, 2);
}

TEST_F(SingletonTest, AReplacementWakingWhileTheOldOneIsBeingDestroyedRegisters) {
    CountingService* old = CountingService::Instance();
    engine::Destroy(&old->gameObject());
    // The old service is marked for destruction but still exists until the frame ends. The
    // newcomer must not take itself for a duplicate of it, and the old one's removal during the
    // frame must not clear the new registration; hence the same check before and after.
    auto& replacement = engine::GameObject::Create("Replacement").AddComponent<CountingService>();
    EXPECT_EQ(CountingService::Instance(), &replacement);
    Frame();
    EXPECT_EQ(CountingService::Instance(), &replacement);
}

TEST_F(SingletonTest, AnInactiveCopyIsNotFound) {
    engine::GameObject& hidden = engine::GameObject::Create("Hidden");
    hidden.SetActive(false);
    // Added to an inactive object, the component does not wake and so does not register.
    // Instance() passes it over and makes a service of its own.
    auto& inactive = hidden.AddComponent<CountingService>();
    CountingService* service = CountingService::Instance();
    EXPECT_NE(service, &inactive);
    EXPECT_EQ(service->gameObject().name, "CountingService");
}

TEST_F(SingletonTest, InstanceFindsAnActiveCopyThatHasNotRegistered) {
    engine::GameObject& host = engine::GameObject::Create("Host");
    host.SetActive(false);
    auto& placed = host.AddComponent<CountingService>();
    host.SetActive(true);  // wakes now, and registers
    EXPECT_EQ(CountingService::Instance(), &placed);
}

// Both children wake within the single activation of their parent. A comes first and registers;
// B's object is switched off at once, before its removal, and the child count falls from 2 to 1 in
// the next frame.
TEST_F(SingletonTest, DuplicatesWakingInOneHierarchyPassLeaveTheFirst) {
    engine::GameObject& root = engine::GameObject::Create("Root");
    root.SetActive(false);
    engine::GameObject& a = engine::GameObject::Create("A", &root.transform());
    engine::GameObject& b = engine::GameObject::Create("B", &root.transform());
    auto& first = a.AddComponent<CountingService>();
    b.AddComponent<CountingService>();
    root.SetActive(true);
    EXPECT_EQ(CountingService::Instance(), &first);
    EXPECT_EQ(CountingService::wakeUps, 1);
    EXPECT_FALSE(b.activeSelf());
    Frame();
    EXPECT_EQ(root.transform().childCount(), 1);
}

// Here the duplicate shares its object with the valid service, so destroying or switching off the
// whole object would take the service with it. Only the extra component may go.
TEST_F(SingletonTest, ASecondCopyOnTheSameObjectRemovesOnlyItself) {
    engine::GameObject& host = engine::GameObject::Create("Host");
    auto& first = host.AddComponent<CountingService>();
    host.AddComponent<CountingService>();
    Frame();
    EXPECT_EQ(host.GetComponents<CountingService>().size(), 1u);
    EXPECT_EQ(CountingService::Instance(), &first);
    EXPECT_TRUE(host.activeSelf());
}

TEST_F(SingletonTest, NothingIsCreatedWhileTheApplicationQuits) {
    engine::Application::NotifyQuit();
    EXPECT_EQ(CountingService::Instance(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<CountingService>().empty());
    // Creating a world ends the quitting state, so a run that follows in the same process gets its
    // services again.
    engine::World next;  // a new game is not quitting
    EXPECT_NE(CountingService::Instance(), nullptr);
}
