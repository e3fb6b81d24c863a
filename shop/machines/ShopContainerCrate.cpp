#include "shop/machines/ShopContainerCrate.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "shop/machines/CargoProduct.h"

#include <algorithm>

namespace Shop::Machines {

void ShopContainerCrate::Describe(engine::TypeInfo<ShopContainerCrate>& type) {
    type.Base<engine::Behaviour>().Operation("SetCargoToKinematic", &ShopContainerCrate::SetCargoToKinematic);
}

void ShopContainerCrate::SetCargoToKinematic() {
    for (const auto& product : _cargos)
        if (product) product->SetToKinematic(true);
}

void ShopContainerCrate::CanAcceptCargo(bool) { _canAcceptCargo = true; }

std::vector<CargoProduct*> ShopContainerCrate::Cargos() const {
    std::vector<CargoProduct*> alive;
    for (const auto& product : _cargos)
        if (product) alive.push_back(product.get());
    return alive;
}

bool ShopContainerCrate::Listed(const std::vector<engine::Ref<CargoProduct>>& list, const CargoProduct* product) {
    return std::any_of(list.begin(), list.end(), [product](const auto& p) { return p.get() == product; });
}

void ShopContainerCrate::Forget(std::vector<engine::Ref<CargoProduct>>& list, const CargoProduct* product) {
    list.erase(std::remove_if(list.begin(), list.end(), [product](const auto& p) { return !p || p.get() == product; }),
               list.end());
}

bool ShopContainerCrate::Holds(const CargoProduct* product) const { return Listed(_cargos, product); }

// Only a falling product is the crate's. One still kinematic rides its
// machine's tweens, which taking it would kill and so stop the machine for
// good, or lies in another crate being carried past. A product that rides
// into the crate's space is taken once it is let go there.
static bool Riding(const CargoProduct& product) {
    const engine::Rigidbody* body = product.Body();
    return !body || body->isKinematic();
}

void ShopContainerCrate::OnTriggerEnter(engine::Collider& other) {
    if (!_canAcceptCargo) return;
    CargoProduct* product = other.GetComponent<CargoProduct>();
    if (!product) return;
    if (Riding(*product)) {
        if (!Listed(_arriving, product)) _arriving.emplace_back(product);
        return;
    }
    Take(*product);
}

void ShopContainerCrate::OnTriggerStay(engine::Collider& other) {
    // Called every step for everything lying in the crate: nothing to look up
    // unless a product came in still riding its machine.
    if (_arriving.empty()) return;
    CargoProduct* product = other.GetComponent<CargoProduct>();
    if (!product || !Listed(_arriving, product) || Riding(*product)) return;
    Forget(_arriving, product);
    Take(*product);
}

void ShopContainerCrate::Take(CargoProduct& product) {
    product.transform().SetParent(&transform(), true);
    engine::Tweens::Kill(product.transform());
    if (!Holds(&product)) _cargos.emplace_back(&product);
}

void ShopContainerCrate::OnTriggerExit(engine::Collider& other) {
    CargoProduct* product = other.GetComponent<CargoProduct>();
    if (!product) return;
    Forget(_arriving, product);
    Forget(_cargos, product);  // it stays the crate's child: only the list lets it go
}

}  // namespace Shop::Machines

ENGINE_COMPONENT(Shop::Machines::ShopContainerCrate)
