#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/utilities/ObjectPoolItem.h"

#include <memory>

namespace Utilities {

// A pool of copies of one template. Users take items from Pool() (they come
// back active) and give them back with ObjectPoolItem::Release. Warm it up
// with SetInitialPoolCount so that bursts during play create nothing.
class ObjectPoolUtility : public engine::Behaviour {
public:
    static constexpr int kDefaultCapacity = 10;
    static constexpr int kMaxHeld = 10000;

    engine::Ref<ObjectPoolItem> prefab;

    static void Describe(engine::TypeInfo<ObjectPoolUtility>& type);

    // Made at wake-up; null before.
    ItemPool* Pool() const { return _pool.get(); }
    // Takes `count` items, parents them under `parent` keeping their pose,
    // then gives them all back: afterwards at least `count` are held there.
    void SetInitialPoolCount(engine::Transform* parent, int count);

    // The pool's steps. A pool without a template logs "Prefab not found"
    // and hands out an empty handle: users must check what they take.
    engine::Ref<ObjectPoolItem> CreatePool();
    void TakeFromPool(engine::Ref<ObjectPoolItem>& item);
    void ReturnToPool(engine::Ref<ObjectPoolItem>& item);

    int activeCount() const { return _activeCount; }
    int inactiveCount() const { return _inactiveCount; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<ItemPool> _pool;
    int _activeCount = 0;
    int _inactiveCount = 0;
};

}  // namespace Utilities
