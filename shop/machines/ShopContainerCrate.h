#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

class CargoProduct;

namespace Shop::Machines {

// The crate a worker fills at a machine: products that fall into its trigger
// while it accepts them become its children and ride with it.
class ShopContainerCrate : public engine::Behaviour {
public:
    // Makes every product in the crate kinematic, so they ride still when
    // the crate is carried.
    void SetCargoToKinematic();
    // Switches acceptance on. The argument is not read: a crate accepts from
    // its first drop at a machine for the rest of its life, so a product that
    // bounces out and back in is still held.
    void CanAcceptCargo(bool enable);

    bool IsAcceptingCargo() const { return _canAcceptCargo; }
    // The products in the crate now (those that bounced out are not).
    std::vector<CargoProduct*> Cargos() const;

    static void Describe(engine::TypeInfo<ShopContainerCrate>& type);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Take(CargoProduct& product);
    bool Holds(const CargoProduct* product) const;
    static bool Listed(const std::vector<engine::Ref<CargoProduct>>& list, const CargoProduct* product);
    static void Forget(std::vector<engine::Ref<CargoProduct>>& list, const CargoProduct* product);

    std::vector<engine::Ref<CargoProduct>> _cargos;
    // Products that came in still riding their machine: taken when let go.
    std::vector<engine::Ref<CargoProduct>> _arriving;
    bool _canAcceptCargo = false;
};

}  // namespace Shop::Machines
