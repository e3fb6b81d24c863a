#include "framework/utilities/ObjectPoolItem.h"

#include "engine/scene/FieldTraits.h"

namespace Utilities {

void ObjectPoolItem::Describe(engine::TypeInfo<ObjectPoolItem>& type) {
    type.Field("releaseOnDisable", &ObjectPoolItem::releaseOnDisable).Operation("Release", &ObjectPoolItem::Release);
}

void ObjectPoolItem::Release() {
    if (_isReleased) return;
    // Set first: the deactivation the give-back causes comes back through
    // OnDisable and must not give the item back twice.
    _isReleased = true;
    if (auto pool = _pool.lock()) pool->Release(engine::Ref<ObjectPoolItem>(this));
}

void ObjectPoolItem::OnDisable() {
    // An item on its way out of the game is not worth keeping.
    if (releaseOnDisable && !isDestroyPending()) Release();
}

}  // namespace Utilities

ENGINE_COMPONENT(Utilities::ObjectPoolItem)
