#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/scene/Resources.h"
#include "framework/events/ShopEvents.h"
#include "shop/actors/Worker.h"
#include "shop/actors/WorkerHandler.h"
#include "shop/managers/ContinuityUnit.h"
#include "shop/managers/CustomerManager.h"
#include "shop/managers/CustomerVIPManager.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/money/CurrencyManager.h"
#include "tests/shop/characters/CharactersFixture.h"

#include <string>
#include <vector>

namespace runs_tests {

using Shop::Actors::Workers::Base::Worker;
using Shop::Actors::Workers::Base::WorkerHandler;
using Shop::Managers::CustomerManager;
using Shop::Managers::CustomerVIPManager;
using Shop::Managers::ShopInfoManager;
using Customer = CustomerManager::Customer;
using shop_tests::MachineSettings;
using shop_tests::ShopMachineHandler;

// A shop scene with its own customer and VIP managers, whose own worker
// handler stays out: the test decides when the shop opens, what is bought
// and how many workers there are.
class RunsFixture : public characters_tests::CharactersFixture {
protected:
    CustomerManager* manager = nullptr;
    WorkerHandler* workers = nullptr;

    // The gravel machine bought with `stock` products (600 fill it).
    void OpenWithManager(const std::string& scene = "Shop_01", int stock = 100) {
        gravel = engine::Resources::Load<shop_tests::MachineSettings>("Settings/Shop/Machine_Gravel");
        ASSERT_TRUE(gravel);
        Save(*gravel, shop_tests::MachineRecord(1, 0, stock));
        tw->LoadScene(scene);
        for (WorkerHandler* own : engine::FindObjectsOfType<WorkerHandler>()) own->gameObject().SetActive(false);
        tw->StepSeconds(1.2f);  // the machines announced, the data loaded, the upgrades applied
        desk = engine::FindObjectOfType<Shop::FrontDesk>();
        ASSERT_NE(desk, nullptr);
        manager = engine::FindObjectOfType<CustomerManager>();
        ASSERT_NE(manager, nullptr) << scene << " has no customer manager";
        ASSERT_NE(manager->GetComponent<CustomerVIPManager>(), nullptr);
    }

    // A worker handler in the shop's workers' unit with `places` start
    // points behind the desk.
    void AddWorkers(int initial, int places) {
        engine::Transform* unit = nullptr;
        for (auto* u : engine::FindObjectsOfType<::ContinuityUnit>())
            if (u->gameObject().name == "Workers") unit = &u->transform();
        ASSERT_TRUE(unit);
        auto& go = tw->Create("WorkerHandler", unit);
        go.SetActive(false);
        auto& starts = tw->Create("Positions", &go.transform());
        for (int i = 0; i < places; ++i)
            tw->Create("Position" + std::to_string(i), &starts.transform())
                .transform()
                .SetPosition({-1.5f + 1.0f * i, 0.0f, -1.5f});
        workers = &go.AddComponent<WorkerHandler>();
        workers->initialWorkerCount = initial;
        workers->positions = engine::Ref<engine::Transform>(&starts.transform());
        workers->workerPrefab = engine::Ref<engine::GameObject>(engine::Resources::LoadTemplate("shop/Worker"));
        go.SetActive(true);
    }

    // Every customer let in so far, gone ones included.
    static std::vector<Customer*> AllCustomers() { return engine::FindObjectsOfType<Customer>(true); }
    static int Customers() { return static_cast<int>(AllCustomers().size()); }
    static int Money() {
        auto* currency = ::CurrencyManager::Instance();
        return currency ? currency->CurrentTotal() : -1;
    }
};

}  // namespace runs_tests
