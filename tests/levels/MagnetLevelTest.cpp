#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/ShopEvents.h"
#include "levels/cargo/MoneyProgressCounter.h"
#include "levels/game/Cargo.h"
#include "levels/game/CargoManager.h"
#include "levels/grabber/GrabberMachineMagnet.h"
#include "levels/grabber/GrabberMachineMagnetObjectStabilizer.h"
#include "tests/levels/LevelDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

using Brackwell::Events::LevelEvents;
using Grabber::GrabberMachineMagnet;

namespace {

class MagnetLevel : public ::testing::Test {
protected:
    void Load(const std::string& scene) {
        engine::Screen::Set(720, 1280, 0.0f);
        tw.world().GetSystem<engine::InputSystem>();
        reports = Events::ShopEvents::OnAddProductCount.AddListener([this](int n) { reported.push_back(n); });
        ASSERT_NE(tw.LoadScene(scene), nullptr);
        tw.Step(3);
        driver.Wait(0.5f);  // the magnet switches itself on
        magnet = engine::FindObjectOfType<GrabberMachineMagnet>();
        ASSERT_NE(magnet, nullptr);
        manager = engine::FindObjectOfType<CargoManager>();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        Events::ShopEvents::OnAddProductCount.RemoveListener(reports);
    }
    bool Ended() { return tw.log().Contains("Level Ended"); }
    int Held() {
        auto* volume = engine::FindObjectOfType<GrabberMachineMagnetObjectStabilizer>();
        return volume ? static_cast<int>(volume->Cargos().size()) : 0;
    }
    // Where a player would reach next: above the highest cargo of the kind
    // still lying on the pile or the shelf.
    float NextPick(const std::string& kind) {
        float bestX = -3.6f, bestY = -1.0f;
        for (Cargo* c : engine::FindObjectsOfType<Cargo>()) {
            engine::Vector3 p = c->transform().position();
            if (c->HasSucceeded() || c->IsWasted() || c->CargoID() != kind || p.x > 1.1f || p.y < 0.0f) continue;
            if (p.y > bestY) {
                bestX = p.x;
                bestY = p.y;
            }
        }
        // Over the tray the head must clear its walls; over the shelf it is free.
        return bestX < -1.15f ? std::clamp(bestX, -5.2f, -2.1f) : std::clamp(bestX, -0.6f, 0.6f);
    }
    // Down over the pile until something sticks, then up and over `dropX`.
    void Fetch(float pickX, float dropX) {
        driver.SteerTo(pickX, 10.0f);
        driver.SteerTo(pickX, 4.4f);
        driver.Wait(1.6f);
        driver.SteerTo(pickX, 10.0f);
        driver.SteerTo(dropX, 9.5f);
        driver.Wait(1.5f);  // let the swing die down before dropping
    }

    testing_support::TestWorld tw;
    levels_test::LevelDriver driver{tw};
    GrabberMachineMagnet* magnet = nullptr;
    CargoManager* manager = nullptr;
    std::vector<int> reported;
    engine::Event<int>::ListenerId reports = 0;
};

TEST_F(MagnetLevel, TheOnOffMagnetCarriesSteelIntoTheBin) {
    Load("Level_Magnet_01");
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
    EXPECT_EQ(magnet->switchType, GrabberMachineMagnet::SwitchType::OnOff);
    EXPECT_TRUE(magnet->IsOpen());
    for (int trip = 0; trip < 16 && !Ended(); ++trip) {
        Fetch(NextPick("ID_Cargo_Steel"), 4.1f);
        int carried = Held();
        driver.TapGrab();  // off: everything drops into the bin
        EXPECT_EQ(Held(), 0);
        driver.Wait(1.0f);
        driver.TapGrab();  // on again for the next trip
        if (trip == 0) {
            EXPECT_GT(carried, 0);
        }
    }
    EXPECT_TRUE(tw.log().Contains("Level Completed"));
    driver.Wait(2.5f);
    auto* counter = engine::FindObjectOfType<MoneyProgressCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(reported, std::vector<int>{counter->count()});
}

TEST_F(MagnetLevel, TheSorterSeparatesSteelFromCopper) {
    Load("Level_Magnet_02");
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
    EXPECT_EQ(magnet->selectionA, "ID_Cargo_Steel");
    EXPECT_EQ(magnet->selectionB, "ID_Cargo_Copper");
    for (int trip = 0; trip < 20 && !Ended(); ++trip) {
        // Steel while the magnet sorts kind A, copper while it sorts kind B;
        // each drop flips the kind for the next trip.
        bool steel = magnet->state() == GrabberMachineMagnet::State::A;
        Fetch(NextPick(steel ? "ID_Cargo_Steel" : "ID_Cargo_Copper"), steel ? 5.05f : 2.3f);
        driver.TapGrab();
        driver.Wait(1.0f);
    }
    EXPECT_TRUE(tw.log().Contains("Level Completed"));
    // The order bin takes steel and refuses the copper that slipped in with it.
    int steel = 0;
    for (Cargo* c : engine::FindObjectsOfType<Cargo>()) {
        engine::Vector3 p = c->transform().position();
        if (p.x < 4.1f || p.x > 6.0f || p.y < 0.0f) continue;  // inside the steel bin
        bool isSteel = c->CargoID() == "ID_Cargo_Steel";
        steel += isSteel;
        EXPECT_EQ(c->HasSucceeded(), isSteel);
        EXPECT_EQ(c->IsWasted(), !isSteel);
    }
    EXPECT_GT(steel, 0);
}

}  // namespace
