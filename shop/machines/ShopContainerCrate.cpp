#include "shop/machines/ShopContainerCrate.h"

#include "engine/physics/Collider.h"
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

bool ShopContainerCrate::Holds(const CargoProduct* product) const {
    return std::any_of(_cargos.begin(), _cargos.end(), [product](const auto& p) { return p.get() == product; });
}

void ShopContainerCrate::OnTriggerEnter(engine::Collider& other) {
    if (!_canAcceptCargo) return;
    CargoProduct* product = other.GetComponent<CargoProduct>();
    if (!product) return;
    product->transform().SetParent(&transform(), true);
    engine::Tweens::Kill(product->transform());
    if (!Holds(product)) _cargos.emplace_back(product);
}

void ShopContainerCrate::OnTriggerExit(engine::Collider& other) {
    CargoProduct* product = other.GetComponent<CargoProduct>();
    if (!product) return;
    // It stays the crate's child: only the list lets it go.
    auto it = std::find_if(_cargos.begin(), _cargos.end(), [product](const auto& p) { return p.get() == product; });
    if (it != _cargos.end()) _cargos.erase(it);
}

}  // namespace Shop::Machines

ENGINE_COMPONENT(Shop::Machines::ShopContainerCrate)
