/*
 * Maps a VIP job's fields to their data names and checks its level once loaded. An unknown level
 * is only logged, and the asset stays usable.
 */
#include "shop/managers/CustomerSettings.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/ProjectSettings.h"

namespace Shop::Actors::Customers::Base {

void CustomerSettings::OnLoaded() {
    // An empty level skips the check, so a job without one loads without a warning.
    if (!level.empty() && !engine::ProjectSettings::HasScene(level))
        engine::Log::Warning(path() + ".json at /level: \"" + level +
                             "\" is not in the scene catalogue; accepting this job will load the test scene");
}

void CustomerSettings::Describe(engine::TypeInfo<CustomerSettings>& type) {
    type.Base<engine::Asset>()
        .Field("message", &CustomerSettings::message)
        .Field("amount", &CustomerSettings::amount)
        .Field("timer", &CustomerSettings::timer)
        .Field("level", &CustomerSettings::level);
}

}  // namespace Shop::Actors::Customers::Base

ENGINE_ASSET(Shop::Actors::Customers::Base::CustomerSettings)
