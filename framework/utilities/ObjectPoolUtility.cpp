/*
 * Feeds an ItemPool with copies of a template and switches them on and off as they are taken and
 * given back. Awake builds the pool around the create, take and return steps. An item's own
 * Release leads through the pool to ReturnToPool, so a held object stays around inactive until the
 * next take.
 */
#include "framework/utilities/ObjectPoolUtility.h"

#include "engine/scene/FieldTraits.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/scene/Instantiate.h"

#include <vector>

namespace Utilities {

void ObjectPoolUtility::Describe(engine::TypeInfo<ObjectPoolUtility>& type) {
    type.Field("prefab", &ObjectPoolUtility::prefab);
}

void ObjectPoolUtility::Awake() {
    // The steps run as long as the pool does, and the pool dies with this
    // component (items hold it weakly), so capturing `this` is safe.
    _pool = std::make_shared<ItemPool>([this] { return CreatePool(); },
                                       [this](engine::Ref<ObjectPoolItem>& item) { TakeFromPool(item); },
                                       [this](engine::Ref<ObjectPoolItem>& item) { ReturnToPool(item); },
                                       ItemPool::Action{}, true, kDefaultCapacity, kMaxHeld);
}

engine::Ref<ObjectPoolItem> ObjectPoolUtility::CreatePool() {
    if (!prefab) {
        engine::Log::Error("Prefab not found");
        return {};
    }
    engine::GameObject& copy = engine::Instantiate(prefab->gameObject());
    auto* item = copy.GetComponent<ObjectPoolItem>();
    // Without this link the item's Release would mark it but never reach the pool.
    if (item) item->SetPool(_pool);
    return engine::Ref<ObjectPoolItem>(item);
}

void ObjectPoolUtility::TakeFromPool(engine::Ref<ObjectPoolItem>& item) { item->gameObject().SetActive(true); }

void ObjectPoolUtility::ReturnToPool(engine::Ref<ObjectPoolItem>& item) { item->gameObject().SetActive(false); }

void ObjectPoolUtility::SetInitialPoolCount(engine::Transform* parent, int count) {
    if (!_pool || count <= 0) return;
    std::vector<engine::Ref<ObjectPoolItem>> taken;
    taken.reserve(static_cast<size_t>(count));
    // Takes everything before giving anything back: releasing inside this loop would let the next
    // Get return the same item. With 2 held and a count of 5, it reuses 2 and creates 3, leaving 5
    // held.
    for (int i = 0; i < count; ++i) {
        engine::Ref<ObjectPoolItem> item = _pool->Get();
        if (!item) continue;  // no template: already reported
        item->transform().SetParent(parent, true);
        taken.push_back(item);
    }
    for (auto& item : taken)
        if (item) item->Release();
}

void ObjectPoolUtility::Update() {
    if (!_pool) return;
    // A snapshot per update: a take or release made later shows in activeCount() and
    // inactiveCount() after the next update.
    _activeCount = _pool->CountActive();
    _inactiveCount = _pool->CountInactive();
}

}  // namespace Utilities

ENGINE_COMPONENT(Utilities::ObjectPoolUtility)
