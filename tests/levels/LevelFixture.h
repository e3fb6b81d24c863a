/*
 * Gives tests a small level to derive from, built in code instead of loaded from a scene.
 * MakeLevel puts the root together and leaves its two components in gm and cm, which are null
 * until it has run. Succeed and Waste raise the cargo events themselves, so a test can report
 * outcomes without a cargo object.
 */
#pragma once
#include "framework/events/CargoEvents.h"
#include "framework/events/LevelEvents.h"
#include "levels/cargo/CargoGenerator.h"
#include "levels/game/Cargo.h"
#include "levels/game/CargoManager.h"
#include "levels/game/GameManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace levels_test {

// A level root built in code: GameManager and CargoManager on one object,
// with a disabled generator when the designer's total must stay.
class LevelFixture : public ::testing::Test {
protected:
    CargoManager& MakeLevel(int totalCount, engine::Vector2 objective, bool keepTotal = true) {
        auto& root = tw.Create("Level");
        // Inactive while it is put together, so that totalCount and objective are set before the
        // components become active.
        root.SetActive(false);
        gm = &root.AddComponent<GameManager>();
        cm = &root.AddComponent<CargoManager>();
        cm->totalCount = totalCount;
        cm->objective = objective;
        root.SetActive(true);
        if (keepTotal) {
            auto& g = tw.Create("Generator");
            g.SetActive(false);
            g.AddComponent<CargoGenerator>().SetEnabled(false);
            g.SetActive(true);
        }
        return *cm;
    }

    static void Succeed(int n) {
        for (int i = 0; i < n; ++i) CargoEvents::OnSucceeded.Raise(5);
    }
    static void Waste(int n) {
        for (int i = 0; i < n; ++i) CargoEvents::OnWasted.Raise();
    }

    testing_support::TestWorld tw;
    GameManager* gm = nullptr;
    CargoManager* cm = nullptr;
};

}  // namespace levels_test
