#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/managers/ShopInfoSettings.h"

#include <memory>

namespace Shop::Managers {

// The shop scene's holder of its ShopInfoSettings. It has no registration of
// its own: the first caller finds it (or, in a scene without one, makes one)
// and it stays cached while its object exists.
class ShopInfoManager : public engine::Behaviour {
public:
    engine::Ref<ShopInfoSettings> info;  // designer-set

    static ShopInfoManager* Instance();

    // The shop's settings. A manager without settings (made on demand, or a
    // scene that forgot them) answers with the values of a new asset after
    // one warning, so no caller has to stop the shop over it.
    ShopInfoSettings* Info();

    static void Describe(engine::TypeInfo<ShopInfoManager>& type);

private:
    std::unique_ptr<ShopInfoSettings> _fallback;
    inline static engine::Ref<ShopInfoManager> _instance;
};

}  // namespace Shop::Managers
