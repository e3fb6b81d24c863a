#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "framework/events/ShopEvents.h"
#include "shop/machines/CargoProduct.h"
#include "shop/managers/CustomerManager.h"
#include "tests/shop/ui/RefillRoadFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace shop_tests;

namespace {

// Both machines of a shop bought and full, its workers and customers left to
// themselves; every product a machine pushes out is followed until it lies
// in a crate that a worker picks up.
class CrateFillTest : public RefillRoadFixture {
protected:
    struct Tally {
        int pushed = 0;        // products pushed out of a machine
        int delivered = 0;     // of them, picked up lying in a crate
        int noCrate = 0;       // pushed out with no crate at the machine's drop point
        int lyingOutside = 0;  // come to rest outside every crate
        std::vector<std::string> thrown, lying;
    };

    static bool HeldByCrate(const ::CargoProduct& p) {
        const auto* crate = p.GetComponentInParent<ShopContainerCrate>();
        if (!crate) return false;
        const auto cargos = crate->Cargos();
        return std::find(cargos.begin(), cargos.end(), &p) != cargos.end();
    }
    static bool CrateAtMachineOf(const ::CargoProduct& p) {
        const auto* machine = p.GetComponentInParent<ShopMachineHandler>();
        if (!machine || !machine->ContainerDropPoint()) return false;
        for (auto* crate : engine::FindObjectsOfType<ShopContainerCrate>())
            if (crate->transform().parent() == machine->ContainerDropPoint()) return true;
        return false;
    }
    static std::string Describe(const ::CargoProduct& p) {
        const engine::Vector3 at = p.transform().position();
        return p.gameObject().name + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
               std::to_string(at.z) + ")";
    }

    Tally Watch(int frames) {
        enum class Fate { Falling, Delivered, Lying };
        std::vector<std::pair<engine::Ref<::CargoProduct>, Fate>> seen;
        Tally t;
        for (int f = 0; f < frames; ++f) {
            tw->Step();
            for (::CargoProduct* p : engine::FindObjectsOfType<::CargoProduct>()) {
                auto it = std::find_if(seen.begin(), seen.end(), [p](const auto& e) { return e.first.get() == p; });
                if (it == seen.end()) {
                    if (p->Body()->isKinematic()) continue;  // still on the belt or in the machine
                    ++t.pushed;
                    if (!CrateAtMachineOf(*p)) {
                        ++t.noCrate;
                        t.thrown.push_back(Describe(*p));
                    }
                    seen.emplace_back(p, Fate::Falling);
                    continue;
                }
                if (it->second != Fate::Falling) continue;
                if (HeldByCrate(*p)) {
                    if (p->Body()->isKinematic()) {  // picked up with the crate
                        it->second = Fate::Delivered;
                        ++t.delivered;
                    }
                    continue;
                }
                if (glm::length(p->Body()->velocity()) < 0.01f) {
                    it->second = Fate::Lying;
                    ++t.lyingOutside;
                    t.lying.push_back(Describe(*p));
                }
            }
        }
        return t;
    }
};

TEST_F(CrateFillTest, EveryProductAMachinePushesOutLandsInTheCrateBelowIt) {
    for (const auto& shop : kShops) {
        SCOPED_TRACE(shop.shop);
        NewGameWithMachines(shop, 600);
        if (std::string(shop.shop) == "Shop_01")
            StartGame();  // the game's own road into the onboarding shop
        else
            OpenPastIntro(shop.shop);
        ASSERT_FALSE(HasFatalFailure());
        auto* customers = engine::FindObjectOfType<Shop::Managers::CustomerManager>();
        ASSERT_TRUE(customers);
        if (!customers->IsSpawning()) ::Events::ShopEvents::ShopOpen();

        const Tally t = Watch(4000);
        EXPECT_GE(t.delivered, 30) << "some crates made and carried off";
        EXPECT_EQ(t.noCrate, 0) << ::testing::PrintToString(t.thrown);
        EXPECT_EQ(t.lyingOutside, 0) << ::testing::PrintToString(t.lying);
        EXPECT_LE(t.pushed - t.delivered, 2 * 12) << "at most the crates still at a machine";
    }
}

}  // namespace
