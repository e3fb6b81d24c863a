/*
 * Opens a shop scene with one machine record saved, and lets a test bring in customers and serve
 * them step by step. OpenWithDesk comes first, because it finds the desk and settings that LetIn
 * uses; HandOver then completes the visit of a customer that has ordered. Customers and crates are
 * made from the real templates.
 */
#pragma once
#include "engine/core/Objects.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "framework/events/CustomerEvents.h"
#include "shop/actors/Customer.h"
#include "shop/managers/ArrivalOrderPoint.h"
#include "shop/managers/FrontDesk.h"
#include "shop/ui/CustomerHUD.h"
#include "tests/shop/scenes/ShopSceneFixture.h"

#include <vector>

namespace characters_tests {

using Shop::ArrivalOrderPoint;
using Shop::FrontDesk;
using Shop::Actors::Customers::Base::Customer;

// A shop scene with customers the test lets in itself, the way the customer
// manager does: at a door, with a place at the desk and its four waypoints.
class CharactersFixture : public shop_tests::ShopSceneFixture {
protected:
    FrontDesk* desk = nullptr;
    engine::Ref<shop_tests::MachineSettings> gravel;

    void OpenWithDesk(const std::string& scene) {
        gravel = engine::Resources::Load<shop_tests::MachineSettings>("Settings/Shop/Machine_Gravel");
        ASSERT_TRUE(gravel);
        // Saved before the scene is opened, so the record is already there when the shop loads.
        Save(*gravel, shop_tests::MachineRecord(1, 0, 100));
        OpenShop(scene);
        desk = engine::FindObjectOfType<FrontDesk>();
        ASSERT_NE(desk, nullptr);
    }

    // Needs a free place at the desk, since GetArrivalPoint gives null when all are taken and the
    // place is used right away. The door is drawn at random, so tests cannot count on a particular
    // starting position.
    Customer& LetIn() {
        engine::GameObject* proto = engine::Resources::LoadTemplate("shop/Customer");
        EXPECT_TRUE(proto);
        engine::Transform* door = desk->GetEntryExitPoint();
        EXPECT_TRUE(door);
        engine::GameObject& go =
            engine::Instantiate(*proto, door->position(), door->rotation(), desk->transform().parent());
        Customer& c = *go.GetComponent<Customer>();
        ArrivalOrderPoint* place = desk->GetArrivalPoint(&c);
        EXPECT_TRUE(place);
        // The order of the waypoints matters: the place, its order point, its leave point, then
        // the first child of the door the customer came in by.
        c.Init(gravel.get(), {},
               {&place->transform(), place->OrderPoint(), place->LeavePoint(), door->GetChild(0)});
        return c;
    }

    // What the worker's hand-over does to the customer.
    engine::GameObject& HandOver(Customer& c) {
        engine::GameObject* proto = engine::Resources::LoadTemplate("shop/Crate");
        EXPECT_TRUE(proto);
        engine::GameObject& crate = engine::Instantiate(*proto, c.transform().position() + engine::Vector3(0, 1, 0),
                                                        engine::Quaternion(1, 0, 0, 0));
        // The crate is in the customer's hands before the order counts as received, so the
        // customer leaves carrying it.
        c.PickupContainer(&crate.transform());
        c.ReceiveOrder();
        return crate;
    }
};

}  // namespace characters_tests
