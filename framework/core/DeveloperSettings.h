#pragma once
#include "engine/input/KeyCode.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/ControlType.h"

#include <string>

namespace Brackwell::Settings {

// The developer's switches and tuning values read across the game. One asset,
// content/Settings/Settings_Developer.json, assigned to the components that
// read it (and loadable by that path).
class DeveloperSettings : public engine::Asset {
public:
    static constexpr const char* kResourcePath = "Settings/Settings_Developer";

    // Designer values are limited when read: -1 (the platform's rate) to 1000
    // frames a second, a speed of 0 to 1000, 0 to 1,000,000 products.
    int targetFrameRate = 60;
    bool enableHandUI = true;
    engine::KeyCode toggleKey = engine::KeyCode::W;  // nothing reads it
    float grabberSpeed = 12.0f;
    int initialProductCount = 100;
    int inAppReviewLevel = 3;
    bool enableABTestUI = false;
    Settings::ControlType controlType = Settings::ControlType::FourDirection_0;

    int TargetFrameRate() const { return targetFrameRate; }
    bool EnableHandUI() const { return enableHandUI; }
    engine::KeyCode ToggleKey() const { return toggleKey; }
    float GrabberSpeed() const { return grabberSpeed; }
    int InitialProductCount() const { return initialProductCount; }
    int InAppReviewLevel() const { return inAppReviewLevel; }
    bool EnableABTestUI() const { return enableABTestUI; }
    Settings::ControlType ControlType() const { return controlType; }

    static void Describe(engine::TypeInfo<DeveloperSettings>& type);

private:
    // Designer data names the key ("W", "BackQuote").
    std::string ToggleKeyName() const;
    void SetToggleKeyName(const std::string& name);
};

}  // namespace Brackwell::Settings
