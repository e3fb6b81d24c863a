#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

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
    e.Raise();
    EXPECT_THAT(out, ElementsAre("first", "late"));
}

TEST(Event, VirtualOperationsDispatchToTheOverride) {
    std::vector<std::string> out;
    Special s;
    s.out = &out;
    engine::Event<int> e;
    e.Add(static_cast<Listener*>(&s), &Listener::On);
    e.Raise(7);
    EXPECT_THAT(out, ElementsAre("special7"));
    e.Remove(static_cast<Listener*>(&s), &Listener::On);
    EXPECT_TRUE(e.Empty());
}

}  // namespace
