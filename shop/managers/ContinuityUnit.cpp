#include "shop/managers/ContinuityUnit.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "shop/managers/ShopContinuityManager.h"

using Shop::Managers::ShopContinuityManager;

void ContinuityUnit::Describe(engine::TypeInfo<ContinuityUnit>& type) {
    type.Base<engine::Behaviour>()
        .Field("onEnable", &ContinuityUnit::onEnable)
        .Field("onDisable", &ContinuityUnit::onDisable)
        .Operation("DisableObject", &ContinuityUnit::DisableObject)
        .Operation("EnableObject", &ContinuityUnit::EnableObject);
}

void ContinuityUnit::Start() {
    if (ShopContinuityManager* manager = ShopContinuityManager::Instance()) manager->AddToList(this);
}

void ContinuityUnit::OnDestroy() {
    // Never make a manager just to leave its list (a world being torn down).
    if (ShopContinuityManager* manager = ShopContinuityManager::Existing()) manager->RemoveFromList(this);
}

// An object on its way out counts as gone: its events still run, but it is
// not shown or hidden any more.
bool ContinuityUnit::ObjectExists() const { return !isDestroyPending(); }

void ContinuityUnit::DisableObject() {
    onDisable.Invoke();
    if (ObjectExists()) gameObject().SetActive(false);
}

void ContinuityUnit::EnableObject() {
    if (ObjectExists()) gameObject().SetActive(true);
    onEnable.Invoke();
}

ENGINE_COMPONENT(ContinuityUnit)
