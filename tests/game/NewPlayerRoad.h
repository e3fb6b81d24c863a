#pragma once
// A new player as the road test plays the game: by pointer only, steering the
// tray levels it knows, taking VIP jobs and refills as the shop offers them,
// and buying from the machines' bubbles. For tests only.
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/managers/CustomerManager.h"
#include "shop/managers/CustomerVIPManager.h"
#include "shop/managers/ShopDataManager.h"
#include "shop/managers/ShopUpgradesManager.h"
#include "shop/ui/MachineUpgradePrices.h"
#include "shop/ui/ShopCustomerUI.h"
#include "shop/ui/ShopHUDButtonBoost.h"
#include "shop/ui/ShopUpgradeItem.h"
#include "tests/levels/LevelDriver.h"
#include "tests/shop/floor/Listening.h"
#include "tests/shop/purchases/PurchasesFixture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace game_tests {

using namespace shop_tests;
using Brackwell::Events::LevelEvents;
using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
using Events::ShopEvents;
using Shop::Actors::Customers::Base::CustomerSettings;
using Shop::Managers::CustomerManager;
using Shop::Managers::CustomerVIPManager;
using Shop::Managers::ShopDataManager;
using Shop::Managers::ShopUpgradesManager;
using UI::Shop::HUD::ShopHUD;
using UI::Shop::HUD::ShopHUDButtonBoost;
using Progress = Brackwell::Manager::Data::Types::ProgressionData;
using UpgradesRecord = Brackwell::Manager::Data::Types::ShopUpgradesData;

// The cargo levels this player knows how to play: a bucket over a pile in its
// tray on the left, emptied over a goal on the right.
struct TrayLevel {
    const char* scene;
    float pickY;   // how low the anchor goes into the pile
    float dropX;   // over the goal
    float dropY;
    float settle;  // a moment for what was dropped to land (a carrier to come back)
};
inline const TrayLevel kTrayLevels[] = {
    {"Level_Bucket_01", 4.0f, 4.1f, 9.0f, 1.5f},
    {"Level_Water_01", 4.6f, 3.75f, 10.0f, 1.5f},
    {"Level_Truck_01", 4.0f, 4.1f, 10.0f, 2.5f},
};
inline const TrayLevel* Playable(const std::string& scene) {
    for (const TrayLevel& level : kTrayLevels)
        if (scene == level.scene) return &level;
    return nullptr;
}

// Every machine of both shops, for the save's records.
inline const char* const kAllMachines[] = {"Gravel", "Planks", "Bricks", "Beams"};

class NewPlayerRoad : public PurchasesFixture {
protected:
    static ShopDataManager& Data() { return *ShopDataManager::Instance(); }
    static ShopUpgradesManager& Upgrades() { return *ShopUpgradesManager::Instance(); }
    static ShopHUD& Bar() { return *engine::FindObjectOfType<ShopHUD>(); }
    int Level(const std::string& id) { return Data().GetMachineLevel(Machine(id).settings.get()); }
    int Stock(const std::string& id) { return Machine(id).ProductCount(); }
    static MachineRecord Saved(const std::string& id) {
        auto settings = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_" + id);
        EXPECT_TRUE(settings) << id;
        return settings ? DataUtility::Load(settings->SaveKey(), MachineRecord(-1, -1, -1)) : MachineRecord(-1, -1, -1);
    }
    bool InShop() {
        return (Loaded("Shop_01") || Loaded("Shop_02")) && CurrencyManager::Instance() && ShopMachineManager::Instance() &&
               ShopDataManager::Instance();
    }
    // One line of the road: where the player is, with the money and each
    // bought machine's level and stock when in a shop.
    void Stop(const std::string& where) {
        std::string figures;
        if (InShop()) {
            char line[96];
            std::snprintf(line, sizeof line, "money %6d", Money());
            figures = line;
            for (ShopMachineHandler* machine : Machines()) {
                const int level = Data().GetMachineLevel(machine->settings.get());
                if (level <= 0) continue;
                std::string id = machine->settings->machineID;
                std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
                std::snprintf(line, sizeof line, "  %s L%-2d stock %4d", id.c_str(), level, machine->ProductCount());
                figures += line;
            }
        }
        std::printf("[road] %6.1f s  %-46s %s\n", engine::Time::time(), where.c_str(), figures.c_str());
        std::fflush(stdout);
    }

    // The bucket over the pile, down into it, closed, up, over the goal, open:
    // one scoop of a tray level as a steady player makes it.
    void Scoop(levels_test::LevelDriver& driver, float pickX, const TrayLevel& level) {
        driver.SteerTo(pickX, 10.0f);
        driver.SteerTo(pickX, level.pickY);
        driver.TapGrab();
        driver.Wait(1.4f);
        driver.SteerTo(pickX, 10.0f);
        driver.SteerTo(level.dropX, level.dropY);
        driver.TapGrab();
        driver.Wait(level.settle);
    }
    // Where the next scoop goes: the first reaches the pile's middle and sides
    // in turn; once the pile has spread, the player aims at cargo still left.
    // Spots where a scoop brought nothing in are not tried again.
    static float PickAt(float planned, const std::vector<float>& missed) {
        float best = planned, nearest = 1e9f;
        for (Cargo* cargo : engine::FindObjectsOfType<Cargo>()) {
            const engine::Vector3 p = cargo->transform().position();
            if (cargo->HasSucceeded() || cargo->IsWasted() || p.x > 1.0f || p.y < 0.0f) continue;
            if (std::any_of(missed.begin(), missed.end(), [&](float x) { return std::fabs(p.x - x) < 0.3f; })) continue;
            if (std::fabs(p.x - planned) < nearest) nearest = std::fabs(p.x - planned), best = p.x;
        }
        return std::clamp(best, -5.4f, -1.0f);
    }
    static int CargoLeft() {
        int n = 0;
        for (Cargo* cargo : engine::FindObjectsOfType<Cargo>()) n += !cargo->HasSucceeded() && !cargo->IsWasted();
        return n;
    }
    // A tray level played scoop by scoop through the joystick and the grab
    // button until it ends; true when it was won.
    bool PlayLevel(const std::string& scene) {
        const TrayLevel* level = Playable(scene);
        if (!level) {
            ADD_FAILURE() << "this player cannot play " << scene;
            return false;
        }
        const int wonBefore = levelsWon;
        levels_test::LevelDriver driver(*tw);
        if (!tw->StepUntil([] { return LevelEvents::hasStarted(); }, 300)) return false;
        driver.Wait(1.5f);  // the pile has settled
        const float reach[] = {0.0f, 0.0f, -1.0f, 1.0f};
        std::vector<float> missed;
        for (int i = 0; i < 16 && !LevelEvents::hasEnded(); ++i) {
            const int before = CargoLeft();
            const float at = PickAt(-3.6f + reach[i % 4], missed);
            Scoop(driver, at, *level);
            if (CargoLeft() < before)
                missed.clear();
            else
                missed.push_back(at);
        }
        return levelsWon == wonBefore + 1;
    }
    // The end screen of a won or lost level, once it is up and takes taps.
    static Brackwell::UI::LevelEndUI* EndScreen() {
        for (auto* screen : engine::FindObjectsOfType<Brackwell::UI::LevelEndUI>())
            if (screen->canvasGroup() && screen->canvasGroup()->alpha() >= 1.0f && screen->canvasGroup()->interactable)
                return screen;
        return nullptr;
    }
    void TapNext() {
        Brackwell::UI::LevelEndUI* levelEnd = nullptr;
        ASSERT_TRUE(tw->StepUntil([&] { return (levelEnd = EndScreen()) != nullptr; }, 600)) << "the level-end screen";
        ASSERT_TRUE(levelEnd->nextLevel);
        TapOn(*levelEnd->nextLevel);
    }
    // A cargo level over the shop, from the tap that starts it to the shop
    // back after Next; true when it was won.
    bool Trip(const engine::Component& start, const std::string& level, const std::string& why) {
        TapOn(start);
        if (!tw->StepUntil([&] { return Loaded(level); }, 600)) {
            ADD_FAILURE() << "the level " << level << " for " << why;
            return false;
        }
        Stop(why + ": " + level);
        const bool won = PlayLevel(level);
        Stop(level + (won ? " won" : " lost"));
        TapNext();
        if (!tw->StepUntil([&] { return !Loaded(level); }, 600)) {
            ADD_FAILURE() << "back in the shop from " << level;
            return false;
        }
        tw->StepSeconds(1.2f);
        return won;
    }
    // The cargo level a machine's refill plays next, as its record says.
    static std::string NextLevelOf(ShopMachineHandler& machine) {
        const auto& levels = machine.settings->levels;
        const int index = Saved(machine.settings->machineID).LevelIndex();
        return levels.empty() ? std::string() : levels[static_cast<size_t>(index) % levels.size()];
    }

    // What the player does while the shop runs: a VIP's offer is taken when
    // its level is one this player plays (skipped otherwise), and a bought
    // machine short of stock for a few more crates is refilled.
    void LookAtTheShop() {
        if (auto* card = engine::FindObjectOfType<ShopCustomerUI>();
            card && card->canvasGroup()->interactable && card->Settings()) {
            const CustomerSettings& job = *card->Settings();
            if (!Playable(job.level)) {
                Stop("a VIP offers " + job.level + ": skipped");
                TapOn(*card->skipButton);
                ++skipped;
                return;
            }
            const size_t from = earned.size();
            if (Trip(*card->acceptButton, job.level, "a VIP's job for " + std::to_string(job.amount))) {
                EXPECT_TRUE(tw->StepUntil([&] { return Paid(from, job.amount) == 1; }, 120)) << "the VIP pays once";
                Stop("the VIP paid");
                ++vipsPaid;
            }
            return;
        }
        for (ShopMachineHandler* machine : Machines()) {
            if (Data().GetMachineLevel(machine->settings.get()) <= 0) continue;
            UI::Shop::ShopStocksUI* panel = PanelOf(machine->settings.get());
            if (!panel || !ButtonShown(*panel) || machine->ProductCount() >= 5 * machine->settings->containerCapacity)
                continue;
            const int before = machine->ProductCount();
            const std::string level = NextLevelOf(*machine);
            const bool won = Trip(*panel->refillButton, level, "refill " + machine->settings->machineID);
            if (won) {
                EXPECT_GT(machine->ProductCount(), before) << "the won level became stock";
            }
            Stop("back from the refill");
            ++refills;
            return;
        }
    }
    // The shop played until `done`, looking at it every quarter second.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            if (done()) return true;
            LookAtTheShop();
            if (::testing::Test::HasFailure()) return false;
            tw->StepSeconds(0.25f);
        }
        return done();
    }
    // One level of a machine bought from its bubble, opened first when the
    // player had closed it (or a trip did): the level, the money and the saved
    // record move together.
    void BuyLevel(const std::string& id) {
        MachineUpgradeButton* button = ButtonOf(id);
        ASSERT_TRUE(button);
        const int level = Level(id), cost = button->UpgradeCost();
        ASSERT_TRUE(PlayUntil([&] { return Money() >= cost; }, 600.0f))
            << id << " level " << level + 1 << " for " << cost << ", have " << Money();
        if (!Open(button->upgradeBubble.get())) {
            TapOn(*button->showButton);
            tw->StepSeconds(1.0f);
        }
        const int before = Money();
        const size_t from = earned.size(), spentFrom = spent.size();
        TapOn(*button->purchaseButton);
        ASSERT_EQ(Level(id), level + 1) << id << " bought from its bubble";
        EXPECT_EQ(std::vector<int>(spent.begin() + spentFrom, spent.end()), std::vector<int>{cost});
        EXPECT_EQ(Money(), before - cost + EarnedSince(from)) << "crates paid meanwhile aside, the price was taken";
        EXPECT_EQ(Saved(id).MachineLevel(), level + 1);
        EXPECT_EQ(button->UpgradeCost(), UI::Shop::MachineUpgradePrices::UpgradeCost(*Machine(id).settings, level + 1));
    }

    // What came in since the `from`-th payment, all together or as payments
    // of exactly `amount`.
    int EarnedSince(size_t from) const { return std::accumulate(earned.begin() + from, earned.end(), 0); }
    int Paid(size_t from, int amount) const {
        return static_cast<int>(std::count(earned.begin() + from, earned.end(), amount));
    }

    int levelsWon = 0, refills = 0, vipsPaid = 0, skipped = 0;
    std::vector<int> earned, spent;
    Listening<int> earning{Events::CurrencyEvents::OnAddMoney, [this](int amount) { earned.push_back(amount); }};
    Listening<int> spending{Events::CurrencyEvents::OnSpendMoneySuccessful,
                            [this](int amount) { spent.push_back(amount); }};
    Listening<> winning{LevelEvents::OnCompleted, [this] { ++levelsWon; }};
    std::vector<bool> boosts;
    Listening<bool> boosting{ShopEvents::OnShopBoost, [this](bool on) { boosts.push_back(on); }};
};

}  // namespace game_tests
