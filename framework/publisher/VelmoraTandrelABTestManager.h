#pragma once
#include "engine/core/Channel.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/ControlType.h"
#include "framework/core/DeveloperSettings.h"
#include "framework/core/Singleton.h"

#include <any>
#include <string>

namespace Brackwell::Manager::Publisher {

// The A/B test of the grabber's controls: the publisher's remote value picks
// the ControlType in force, the developer settings give the default, and a
// debug dropdown can force a variant.
class VelmoraTandrelABTestManager : public Utilities::Singleton<VelmoraTandrelABTestManager> {
public:
    static constexpr const char* TEST_NAME = "ControlsGrabber";

    // Whether the test runs. (Named apart from the component's own enabled
    // flag, which means something else.)
    bool testEnabled = true;                                        // designer-set
    engine::Ref<Settings::DeveloperSettings> _developerSettings;    // designer-set, else loaded

    // The variant in force (a ControlType). Nothing listens yet.
    inline static engine::Channel<const std::any&> OnSetVariant;
    // A variant forced by a tester.
    inline static engine::Channel<int> OnOverrideConfig;

    void LoadConfig();
    int GetConfig(const std::string& testName, int defaultVal);
    void OverrideConfig(int index);

    static void SetVariant(const std::any& type) { OnSetVariant.Raise(type); }
    static void OverrideVariant(int index) { OnOverrideConfig.Raise(index); }

    Settings::ControlType Current() const { return _current; }

    static void Describe(engine::TypeInfo<VelmoraTandrelABTestManager>& type);

protected:
    void AwakeInstance() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool HasSettings();

    Settings::ControlType _default = Settings::ControlType::FourDirection_0;
    Settings::ControlType _current = Settings::ControlType::FourDirection_0;
};

}  // namespace Brackwell::Manager::Publisher
