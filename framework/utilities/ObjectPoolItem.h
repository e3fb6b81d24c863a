#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/utilities/ObjectPool.h"

#include <memory>

namespace Utilities {

class ObjectPoolItem;
using ItemPool = ObjectPool<engine::Ref<ObjectPoolItem>>;

// Sits on a pool's template and so on every copy: gives its object back to
// the pool that made it, once per time it was taken.
class ObjectPoolItem : public engine::Behaviour {
public:
    bool releaseOnDisable = false;

    static void Describe(engine::TypeInfo<ObjectPoolItem>& type);

    // The pool is held weakly: an item may outlive the component that owns
    // its pool, and then a release only marks it.
    void SetPool(const std::shared_ptr<ItemPool>& pool) { _pool = pool; }
    bool HasPool() const { return !_pool.expired(); }
    bool isReleased() const { return _isReleased; }

    // Gives the item back (its object is deactivated by the pool). A second
    // call before the object is enabled again does nothing.
    void Release();

protected:
    void OnEnable() override { _isReleased = false; }
    void OnDisable() override;

private:
    std::weak_ptr<ItemPool> _pool;
    bool _isReleased = false;
};

}  // namespace Utilities
