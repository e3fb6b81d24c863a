/*
 * Builds a complete shop machine in code, so that belt, body and crate can be tested with known
 * positions and no scene file. Build() makes the objects and wires their references, Ready() gives
 * the machine a saved stock and initializes its handler, and DropCrate() puts an open crate at the
 * drop point. Call them in that order. Products travel towards positive x: along the slots,
 * through the body, then down to the crate.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "framework/events/ShopEvents.h"
#include "shop/machines/CargoProduct.h"
#include "shop/machines/ConveyorBelt.h"
#include "shop/machines/ShopContainerCrate.h"
#include "shop/machines/ShopMachine.h"
#include "shop/machines/ShopMachineHandler.h"
#include "tests/shop/data/ShopFixture.h"

#include <vector>

namespace shop_tests {

using Shop::Machines::ConveyorBelt;
using Shop::Machines::ShopContainerCrate;
using Shop::Machines::ShopMachine;
using Shop::Machines::ShopMachineHandler;

// One machine built in code the way the shop scenes build theirs: a belt of
// slots 0.6 apart ending at x = -0.6, a body whose trigger starts just past
// the last slot, a drop point for the crate, and a floor.
class FloorFixture : public ShopFixture {
protected:
    // Used both for the distance between slots and for the belt's moveDistance; if the two
    // differed, products would stop between slots.
    static constexpr float kStep = 0.6f;
    static constexpr float kBeltY = 0.7f;

    // Plain pointers into objects owned by the world, so they dangle once tw is reset. The body
    // stays null when Build() is told to leave it out.
    struct Machine {
        ShopMachineHandler* handler = nullptr;
        ConveyorBelt* belt = nullptr;
        ShopMachine* body = nullptr;
        engine::Transform* dropPoint = nullptr;
    };

    MachineSettings& Gravel(int capacity = 3) {
        MachineSettings& m = NewMachine("Gravel", {"Level_Bucket_01"});
        m.prefab = engine::Ref<engine::GameObject>(engine::Resources::LoadTemplate("shop/Product_Gravel"));
        m.containerCapacity = capacity;
        return m;
    }

    // Counts back from x = 0, so the last slot is always at -0.6 whatever the number of slots.
    // With six, slot 0 is at -3.6 and slot 5 at -0.6.
    static float SlotX(int slot, int slots) { return -kStep * static_cast<float>(slots - slot); }

    Machine Build(MachineSettings& settings, int slots = 6, bool withBody = true) {
        Machine m;
        auto& floor = tw->Create("Floor");
        floor.transform().SetPosition({0.0f, -0.05f, 0.0f});
        // For a box of unit size this puts the top of the floor at y = 0, since the centre lies
        // half the thickness of 0.1 below it.
        floor.transform().SetLocalScale({20.0f, 0.1f, 4.0f});
        floor.AddComponent<engine::BoxCollider>();

        auto& root = tw->Create("Machine_" + settings.machineID);
        // The machine is kept inactive while it is put together, so its components don't start up
        // before their references are set.
        root.SetActive(false);
        m.handler = &root.AddComponent<ShopMachineHandler>();
        m.handler->settings = engine::Ref<MachineSettings>(&settings);
        auto& drop = tw->Create("ContainerDropPoint", &root.transform());
        drop.transform().SetLocalPosition({1.55f, 0.0f, 0.0f});
        m.dropPoint = &drop.transform();
        m.handler->containerDropPoint = engine::Ref<engine::Transform>(m.dropPoint);

        auto& conveyor = tw->Create("Conveyor", &root.transform());
        auto& slotsParent = tw->Create("Slots", &conveyor.transform());
        for (int i = 0; i < slots; ++i)
            tw->Create("Slot" + std::to_string(i), &slotsParent.transform())
                .transform()
                .SetLocalPosition({SlotX(i, slots), kBeltY, 0.0f});
        m.belt = &conveyor.AddComponent<ConveyorBelt>();
        m.belt->positionsParent = engine::Ref<engine::Transform>(&slotsParent.transform());
        m.belt->moveDistance = kStep;

        if (withBody) {
            auto& body = tw->Create("Body", &root.transform());
            auto& trigger = body.AddComponent<engine::BoxCollider>();
            trigger.SetTrigger(true);
            // The trigger reaches from x = -0.1 to 0.6. A product waiting in the last slot has its
            // centre outside it, and one more step of 0.6 takes that centre to 0, inside.
            trigger.SetCenter({0.25f, kBeltY, 0.0f});
            trigger.SetSize({0.7f, 0.7f, 0.7f});
            m.body = &body.AddComponent<ShopMachine>();
            auto& start = tw->Create("Start", &body.transform());
            start.transform().SetLocalPosition({0.25f, kBeltY, 0.0f});
            auto& end = tw->Create("End", &body.transform());
            // The end point is still 0.55 short of the drop point at x = 1.55; the products have
            // to cover the rest on their own.
            end.transform().SetLocalPosition({1.0f, kBeltY, 0.0f});
            m.body->startPoint = engine::Ref<engine::Transform>(&start.transform());
            m.body->endPoint = engine::Ref<engine::Transform>(&end.transform());
            m.body->addForce = 1.2f;
        }
        // Activated only now, with every reference in place.
        root.SetActive(true);
        return m;
    }

    // Saves the record, announces the machine and initializes its handler.
    void Ready(Machine& m, MachineSettings& settings, int stock) {
        // The record must be on disk before the announcement, which is when the service loads it.
        // Level 1 makes the machine an unlocked one.
        Save(settings, MachineRecord(1, 0, stock));
        // Data() also makes sure that the service exists and listens before the announcement
        // below.
        Data().devSettings = engine::Resources::Load<Brackwell::Settings::DeveloperSettings>("Settings/Settings_Developer");
        ::Events::ShopEvents::InitializeMachineSettings({&settings});
        // Comes after the announcement because the handler's stock is taken from the record loaded
        // there.
        m.handler->Initialize();
    }

    ShopContainerCrate& DropCrate(const Machine& m) {
        engine::GameObject* proto = engine::Resources::LoadTemplate("shop/Crate");
        EXPECT_TRUE(proto);
        auto& crate = *engine::Instantiate(*proto, m.dropPoint->position(), engine::Quaternion(1, 0, 0, 0))
                           .GetComponent<ShopContainerCrate>();
        // The crate is opened by hand here, as no handler has brought it in.
        crate.CanAcceptCargo(true);
        return crate;
    }

    // The products on the belt, nearest the machine first, as world x.
    static std::vector<float> BeltXs(const ConveyorBelt& belt) {
        std::vector<float> xs;
        engine::Transform* holder = belt.CargoParent();
        // A belt without a holder for its products counts as empty.
        if (!holder) return xs;
        for (int i = 0; i < holder->childCount(); ++i) xs.push_back(holder->GetChild(i)->position().x);
        return xs;
    }
};

}  // namespace shop_tests
