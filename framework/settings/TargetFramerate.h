#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/DeveloperSettings.h"

namespace Brackwell::Utilities::Performance {

// Applies the developer settings' frame rate when it wakes.
class TargetFramerate : public engine::Behaviour {
public:
    engine::Ref<Settings::DeveloperSettings> settings;  // designer-set

    static void Describe(engine::TypeInfo<TargetFramerate>& type);

protected:
    void Awake() override;
};

}  // namespace Brackwell::Utilities::Performance
