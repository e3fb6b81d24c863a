#pragma once
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace Brackwell::Settings::Core {

// The common base of the framework's settings assets.
class SettingsBase : public engine::Asset {
public:
    static void Describe(engine::TypeInfo<SettingsBase>& type) { type.Base<engine::Asset>(); }
};

}  // namespace Brackwell::Settings::Core
