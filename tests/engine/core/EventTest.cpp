/*
 * Exercises the event list: adding, removing and raising with plain objects, lambdas and
 * components as listeners. Listeners append to a shared vector of strings, so one comparison
 * checks who was called, in what order and with which value. The later tests free components
 * without removing them and check that a raise passes over them, and that counting and removal
 * treat them as gone.
 */
#include "engine/core/Event.h"
#include "engine/core/Objects.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogLevel;
using testing::ElementsAre;

namespace {

// Not a component, so the event cannot learn of its end; in these tests each listener outlives the
// raises that call it.
struct Listener {
    std::vector<std::string>* out = nullptr;
    std::string name;
    Listener() = default;
    Listener(std::vector<std::string>* o, std::string n) : out(o), name(std::move(n)) {}
    virtual ~Listener() = default;
    virtual void On(int v) { out->push_back(name + std::to_string(v)); }
};

struct Special : Listener {
    void On(int v) override { out->push_back("special" + std::to_string(v)); }
};

TEST(Event, RaiseOnAnEmptyListDoesNothing) {
    engine::Event<int> e;
    e.Raise(1);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, AddTwiceRunsTwiceAndRemoveTakesTheLastEqualEntry) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    engine::Event<int> e;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Raise(1);
    // Order tells the two apart: taking the first a would leave b, a and give "b2", "a2" instead.
    e.Remove(&a, &Listener::On);  // the second a
    e.Raise(2);
    EXPECT_THAT(out, ElementsAre("a1", "b1", "a1", "a2", "b2"));
    e.Remove(&b, &Listener::On);
    e.Remove(&b, &Listener::On);  // absent: nothing
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, ARaiseCallsTheEntriesPresentWhenItBegan) {
    std::vector<std::string> out;
    engine::Event<> e;
    // Captured by reference and filled in only after the first lambda is registered, but before
    // any raise reads it.
    engine::Event<>::ListenerId second = 0;
    e.AddListener([&] {
        out.push_back("first");
        e.RemoveListener(second);                    // still runs in this raise
        e.AddListener([&] { out.push_back("late"); });  // not in this raise
    });
    second = e.AddListener([&] { out.push_back("second"); });
    e.Raise();
    EXPECT_THAT(out, ElementsAre("first", "second"));
    out.clear();
    // The list is now first, late. The first listener removes an id that is already gone, which
    // does nothing, and adds another late one that again has to wait for the next raise.
    e.Raise();
    EXPECT_THAT(out, ElementsAre("first", "late"));
}

TEST(Event, VirtualOperationsDispatchToTheOverride) {
    std::vector<std::string> out;
    Special s;
    s.out = &out;
    engine::Event<int> e;
    // Registered through the base type with the base's member pointer; the call still goes through
    // the virtual table. Remove needs the same pair to find the entry.
    e.Add(static_cast<Listener*>(&s), &Listener::On);
    e.Raise(7);
    EXPECT_THAT(out, ElementsAre("special7"));
    e.Remove(static_cast<Listener*>(&s), &Listener::On);
    EXPECT_TRUE(e.Empty());
}

// A component that counts into its owner's tally, so a call through a freed
// listener shows up (and trips the address sanitizer).
struct Counter : engine::Behaviour {
    std::vector<std::string>* out = nullptr;
    void On(int v) { out->push_back(gameObject().name + std::to_string(v)); }
    // Frees the victim at once, in the middle of a raise, where Destroy would wait for the end of
    // the frame.
    void DestroyOther(int) { engine::DestroyImmediate(victim); }
    engine::GameObject* victim = nullptr;
};

#ifdef NDEBUG
// Freed listeners are reported only in builds without NDEBUG; they are skipped in both kinds.
constexpr int kFreedListenerReports = 0;
#else
constexpr int kFreedListenerReports = 1;
#endif

TEST(Event, AFreedListenerThatNeverLeftIsSkippedNotCalled) {
    testing_support::TestWorld tw;
    std::vector<std::string> out;
    engine::GameObject& gone = tw.Create("Gone");
    engine::GameObject& kept = tw.Create("Kept");
    auto& g = gone.AddComponent<Counter>();
    auto& k = kept.AddComponent<Counter>();
    g.out = k.out = &out;
    engine::Event<int> e;
    e.Add(&g, &Counter::On);
    e.Add(&k, &Counter::On);
    e.Raise(1);

    engine::Destroy(&gone);
    tw.Step();  // freed at the end of the frame, without a Remove
    // Two raises meet the freed entry, but the count further down allows a single warning for it.
    e.Raise(2);
    e.Raise(3);
    EXPECT_THAT(out, ElementsAre("Gone1", "Kept1", "Kept2", "Kept3"));
    // Counts live listeners only, though the freed entry was never removed.
    EXPECT_EQ(e.Count(), 1u);
    EXPECT_FALSE(e.Empty());

    e.Add(&k, &Counter::On);  // a change of the list drops the freed entry: reported no more
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), kFreedListenerReports) << testing::PrintToString(tw.log().Texts());
    if (kFreedListenerReports) {
        EXPECT_TRUE(tw.log().Contains("Counter on 'Gone' was freed"));
    }
}

TEST(Event, AListenerFreedDuringARaiseIsSkippedInThatRaise) {
    testing_support::TestWorld tw;
    std::vector<std::string> out;
    auto& killer = tw.Create("Killer").AddComponent<Counter>();
    auto& victim = tw.Create("Victim").AddComponent<Counter>();
    killer.victim = &victim.gameObject();
    victim.out = &out;
    engine::Event<int> e;
    // Added first so that it runs first: the victim is already freed when its turn comes in the
    // same raise.
    e.Add(&killer, &Counter::DestroyOther);
    e.Add(&victim, &Counter::On);
    e.Raise(1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(e.Count(), 1u);  // the killer
}

TEST(Event, ComponentListenersKeepAddAndRemoveAsTheyWere) {
    testing_support::TestWorld tw;
    std::vector<std::string> out;
    auto& a = tw.Create("A").AddComponent<Counter>();
    auto& b = tw.Create("B").AddComponent<Counter>();
    a.out = b.out = &out;
    engine::Event<int> e;
    e.Add(&a, &Counter::On);
    e.Add(&b, &Counter::On);
    e.Add(&a, &Counter::On);
    // Leaves a, freed b, a in the list, so the removal below has to pick its entry with a dead one
    // in between.
    engine::Destroy(&b.gameObject());
    tw.Step();
    e.Remove(&a, &Counter::On);  // the last a; the freed b in between changes nothing
    EXPECT_TRUE(e.Contains(&a, &Counter::On));
    e.Raise(1);
    EXPECT_THAT(out, ElementsAre("A1"));
    e.Remove(&a, &Counter::On);
    // The freed b was never removed, and yet it does not keep the event from being empty.
    EXPECT_TRUE(e.Empty());
    e.Raise(2);
    EXPECT_THAT(out, ElementsAre("A1"));
}

}  // namespace
