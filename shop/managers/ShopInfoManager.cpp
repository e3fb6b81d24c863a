/*
 * Hands out the shop's settings on demand: Instance settles which manager answers and keeps it in
 * a shared static reference, and Info settles which settings that manager answers with.
 */
#include "shop/managers/ShopInfoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"

namespace Shop::Managers {

using Brackwell::Utilities::Debuggers::CustomLogger;

ShopInfoManager* ShopInfoManager::Instance() {
    if (ShopInfoManager* cached = _instance.get()) return cached;
    if (ShopInfoManager* found = engine::FindObjectOfType<ShopInfoManager>()) {
        _instance = engine::Ref<ShopInfoManager>(found);
        return found;
    }
    engine::GameObject& go = engine::GameObject::Create("ShopInfoManager");
    ShopInfoManager& made = go.AddComponent<ShopInfoManager>();
    _instance = engine::Ref<ShopInfoManager>(&made);
    return &made;
}

ShopInfoSettings* ShopInfoManager::Info() {
    if (ShopInfoSettings* settings = info.get()) return settings;
    // An empty _fallback marks the first call without info, so the warning is logged once per
    // manager. Later calls get the same pointer, which this manager owns, so callers must not keep
    // it beyond the manager's life.
    if (!_fallback) {
        CustomLogger::LogWarning(this, "No ShopInfoSettings assigned: the shop runs on default settings");
        _fallback = std::make_unique<ShopInfoSettings>();
        _fallback->name = "Default";
    }
    return _fallback.get();
}

void ShopInfoManager::Describe(engine::TypeInfo<ShopInfoManager>& type) {
    type.Base<engine::Behaviour>().Field("info", &ShopInfoManager::info);
}

}  // namespace Shop::Managers

ENGINE_COMPONENT(Shop::Managers::ShopInfoManager)
