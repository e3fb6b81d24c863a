#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/data/SavedRecords.h"
#include "shop/machines/ShopContainerCrate.h"
#include "shop/machines/ShopMachineHandler.h"
#include "shop/machines/ShopMachineManager.h"
#include "tests/shop/data/ShopFixture.h"

#include <string>
#include <vector>

namespace shop_tests {

using Shop::Machines::ShopContainerCrate;
using Shop::Machines::ShopMachineHandler;
using Shop::Managers::ShopMachineManager;

// The game's shop scenes over a save folder of the test's own.
class ShopSceneFixture : public ShopFixture {
protected:
    // Loads a shop and waits for the machine manager's announcement.
    void OpenShop(const std::string& name) {
        tw->LoadScene(name);
        tw->StepSeconds(1.2f);
    }

    // A new game plays the tutorial level first and then opens the onboarding
    // shop: tests that start the game for its shop begin with the tutorial
    // finished (level 2 next, the first entry of the level list).
    static void PastTheTutorial() {
        Brackwell::Utilities::Data::DataUtility::Save(Brackwell::Manager::Data::DataKey::PROGRESS,
                                                      Brackwell::Manager::Data::Types::ProgressionData(2, 0, 1, 0));
    }

    // Every machine of the open shop, locked ones included.
    static std::vector<ShopMachineHandler*> Machines() {
        std::vector<ShopMachineHandler*> out;
        if (ShopMachineManager* manager = ShopMachineManager::Instance())
            for (const auto& handler : manager->MachineHandlers()) out.push_back(handler.get());
        return out;
    }

    // What a worker does at a machine: its crate at the drop point, taking
    // products, and the machine started.
    ShopContainerCrate& RunWithCrate(ShopMachineHandler& machine, int* stops) {
        engine::GameObject* proto = engine::Resources::LoadTemplate("shop/Crate");
        EXPECT_TRUE(proto);
        auto& crate = *engine::Instantiate(*proto, machine.ContainerDropPoint()->position(),
                                           engine::Quaternion(1, 0, 0, 0))
                           .GetComponent<ShopContainerCrate>();
        crate.CanAcceptCargo(true);
        machine.SetAvailability(false);
        machine.StartMachine([stops] { ++*stops; });
        return crate;
    }
};

}  // namespace shop_tests
