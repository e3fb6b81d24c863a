/*
 * Checks how the event channels keep and call their listeners: order, duplicates, removal, changes
 * made during a raise, virtual dispatch, exceptions and argument passing. Listeners append text to
 * one shared vector, and the tests compare it with the expected sequence of calls. The channels
 * are reached without an object, so listeners would carry over between tests if the fixture's
 * world did not empty them, and the vector is cleared separately before each test.
 */
#include "framework/events/CargoEvents.h"
#include "framework/events/ContainerEvents.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/InputEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Brackwell::Events::InputEvents;
using Brackwell::Events::UIEvents;

namespace {

// Entries stand in call order, so comparing the whole vector checks both which listeners ran and
// when. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> heard;

struct Listener {
    explicit Listener(std::string n = "") : name(std::move(n)) {}
    std::string name;
    void OnAddMoney(int value) { heard.push_back(name + ":" + std::to_string(value)); }
    virtual void OnFull() { heard.push_back(name + ":full"); }
    virtual ~Listener() = default;
};

struct LoudListener : Listener {
    // The different text tells a call of the override from a call of the base method.
    void OnFull() override { heard.push_back(name + ":loud full"); }
};

// A listener that changes the list it is being called from.
struct Meddler {
    // Must be set before the event is raised, because RemoveItself registers this pointer as a
    // listener.
    Listener* other = nullptr;
    void RemoveItself(int) {
        heard.push_back("meddler");
        // Both calls change the list while AddMoney is still going through it. The text is
        // recorded first, so the test can see that this listener ran before it left.
        Events::CurrencyEvents::OnAddMoney.Remove(this, &Meddler::RemoveItself);
        Events::CurrencyEvents::OnAddMoney.Add(other, &Listener::OnAddMoney);
    }
};

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }

    // Each test a new game: the channels start empty and the world empties
    // them again at its end.
    testing_support::TestWorld tw;
};

}  // namespace

TEST_F(ChannelTest, ARaiseWithNoListenerDoesNothing) {
    Events::CurrencyEvents::AddMoney(5);
    Events::ContainerEvents::Full();
    UIEvents::OnNextLevelClicked.Raise();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ChannelTest, ListenersRunInTheOrderAddedAndTwiceAddedRunsTwice) {
    Listener a{"a"}, b{"b"}, c{"c"};
    Events::CurrencyEvents::OnAddMoney.Add(&a, &Listener::OnAddMoney);
    Events::CurrencyEvents::OnAddMoney.Add(&b, &Listener::OnAddMoney);
    Events::CurrencyEvents::OnAddMoney.Add(&c, &Listener::OnAddMoney);
    Events::CurrencyEvents::OnAddMoney.Add(&a, &Listener::OnAddMoney);
    Events::CurrencyEvents::AddMoney(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:7", "b:7", "c:7", "a:7"}));

    // Remove takes out the last equal entry; removing an absent one does nothing.
    heard.clear();
    Events::CurrencyEvents::OnAddMoney.Remove(&a, &Listener::OnAddMoney);
    Listener stranger{"x"};
    // Same type and same method as the entries in the list, but another object, so a match has to
    // include the object's address.
    Events::CurrencyEvents::OnAddMoney.Remove(&stranger, &Listener::OnAddMoney);
    Events::CurrencyEvents::AddMoney(1);
    // The entries a, b, c, a lose the last one. Had the first been taken out, the order would be
    // b, c, a, so this result tells the two apart.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "c:1"}));
}

TEST_F(ChannelTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Listener late{"late"};
    Meddler meddler{&late};
    Listener after{"after"};
    Events::CurrencyEvents::OnAddMoney.Add(&meddler, &Meddler::RemoveItself);
    Events::CurrencyEvents::OnAddMoney.Add(&after, &Listener::OnAddMoney);
    Events::CurrencyEvents::AddMoney(2);
    // The entry after the removed one is not skipped, and the listener added during the raise is
    // not heard yet.
    EXPECT_EQ(heard, (std::vector<std::string>{"meddler", "after:2"}));
    heard.clear();
    Events::CurrencyEvents::AddMoney(3);
    // The new listener was appended, so it runs behind the one that was there before it.
    EXPECT_EQ(heard, (std::vector<std::string>{"after:3", "late:3"}));
}

TEST_F(ChannelTest, AVirtualListenerRunsTheOverride) {
    LoudListener loud;
    loud.name = "l";
    Listener& asBase = loud;
    // Both the object and the method are given as the base type. A call through a pointer to a
    // virtual member still picks the override by the object's real type.
    Events::ContainerEvents::OnFull.Add(&asBase, &Listener::OnFull);
    Events::ContainerEvents::Full();
    EXPECT_EQ(heard, (std::vector<std::string>{"l:loud full"}));
    // Remove gets the same base pointer and method as Add did, and the unchanged count after the
    // next raise shows that they matched.
    Events::ContainerEvents::OnFull.Remove(&asBase, &Listener::OnFull);
    Events::ContainerEvents::Full();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ChannelTest, AFailingListenerStopsTheRaiseAndReachesTheRaiser) {
    Listener after{"after"};
    Events::CurrencyEvents::OnAddMoney.AddListener([](int) { throw std::runtime_error("listener failed"); });
    // Added behind the throwing listener, so an empty vector proves that the raise stopped there.
    Events::CurrencyEvents::OnAddMoney.Add(&after, &Listener::OnAddMoney);
    EXPECT_THROW(Events::CurrencyEvents::AddMoney(4), std::runtime_error);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ChannelTest, RaiseOperationsWithOtherNamesRaiseTheirLists) {
    UIEvents::OnSyncAlertBadges.AddListener([] { heard.push_back("badges"); });
    Events::ShopEvents::OnShopUpgradeAvailable.AddListener([](bool on) { heard.push_back(on ? "up" : "no up"); });
    // The operation's name differs from its list's: SyncAlertBadge raises OnSyncAlertBadges, and
    // UpgradeAvailable below raises OnShopUpgradeAvailable.
    UIEvents::SyncAlertBadge();
    Events::ShopEvents::UpgradeAvailable(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"badges", "up"}));
}

TEST_F(ChannelTest, ArgumentsArriveAsGiven) {
    Events::ShopEvents::OnMachineUpgradePurchased.AddListener(
        [](Shop::Products::Base::ShopMachineSettings* settings, int level) {
            heard.push_back((settings ? "settings" : "none") + std::string(":") + std::to_string(level));
        });
    InputEvents::OnDrag.AddListener([](engine::Vector3 v) { heard.push_back(std::to_string(v.x) + "," + std::to_string(v.y)); });
    CargoEvents::OnBreak.AddListener([](const std::string& id) { heard.push_back("break " + id); });
    Events::ShopEvents::MachineUpgradePurchased(nullptr, 3);
    InputEvents::Drag({0.5f, -1.0f, 0.0f});
    CargoEvents::OnBreak.Raise("vase");
    // The null settings pointer arrives as null and reads "none". std::to_string prints floats
    // with six decimals, and 0.5 and -1 have exact float values, so the text is stable.
    EXPECT_EQ(heard, (std::vector<std::string>{"none:3", "0.500000,-1.000000", "break vase"}));
}
