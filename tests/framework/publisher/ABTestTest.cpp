/*
 * Checks how a control variant is chosen for the ControlsGrabber test, announced and logged, and
 * how the SDK becoming ready leads to that choice. The fixture listens to the static OnSetVariant
 * event and keeps the last announced value in `variant`, which tests compare with the manager's
 * Current(). Remote values go into the local SDK before LoadConfig reads them, while
 * OverrideVariant is static and reaches live managers by itself. Later tests start the same path
 * from a level load, from activating an object that holds both components, and from world steps
 * that let the SDK finish initialising.
 */
#include "framework/publisher/VelmoraTandrelABTestManager.h"
#include "framework/publisher/VelmoraTandrelManager.h"
#include "tests/framework/publisher/PublisherFixture.h"

#include <fmt/format.h>

#include <optional>

using Brackwell::Manager::Publisher::VelmoraTandrelABTestManager;
using Brackwell::Manager::Publisher::VelmoraTandrelManager;
using Brackwell::Settings::ControlType;
using engine::LogLevel;
using publisher_tests::PublisherTest;

namespace {

// HorizontalOnly_1 is the developer setting because a manager that has loaded nothing reads
// FourDirection_0, so a fallback to the settings can be told from an untouched manager.
class ABTest : public PublisherTest {
protected:
    ABTest() {
        developer.controlType = ControlType::HorizontalOnly_1;
        // The event is static and outlives the fixture while the lambda captures `this`, so the id
        // is kept for removal in the destructor. Without that, an announcement in a later test
        // would write into a destroyed object.
        announced = VelmoraTandrelABTestManager::OnSetVariant.AddListener(
            [this](const std::any& v) { variant = std::any_cast<ControlType>(v); });
    }
    ~ABTest() override { VelmoraTandrelABTestManager::OnSetVariant.RemoveListener(announced); }

    // The settings are assigned after AddComponent returns, so anything the component does while
    // being added runs without them. Tests trigger the loading afterwards.
    VelmoraTandrelABTestManager& MakeManager() {
        auto& m = world->Create("Publisher").AddComponent<VelmoraTandrelABTestManager>();
        m._developerSettings = &developer;
        return m;
    }

    // Empty until the first announcement, so a test can tell silence from an announced
    // FourDirection_0.
    std::optional<ControlType> variant;
    engine::Event<const std::any&>::ListenerId announced = 0;
};

// An empty `remote` means that no value is set at all, and `refused` says whether the out-of-range
// warning must appear.
struct RemoteCase {
    const char* name;
    std::optional<int> remote;
    ControlType expected;
    bool refused;
};

class RemoteVariantTest : public ABTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteVariantTest, TheRemoteValuePicksTheVariantWhenItIsOne) {
    const RemoteCase& c = GetParam();
    // The value has to be in place before LoadConfig reads it. In the Absent case the fixture's
    // cleared values remain.
    if (c.remote) engine::LocalPublisherSdk::SetCommandLineValue("ControlsGrabber", *c.remote);
    auto& manager = MakeManager();
    manager.LoadConfig();
    EXPECT_EQ(manager.Current(), c.expected);
    EXPECT_EQ(variant, c.expected);
    EXPECT_EQ(log().Contains(LogLevel::Warning, "is not a ControlType"), c.refused);
    EXPECT_TRUE(log().Contains(std::string("Test: ControlsGrabber, Variant: ") +
                               engine::EnumToString(c.expected)));
    // The line reports the raw remote value, not the variant chosen from it: PastTheLast expects 3
    // here although Current() is HorizontalOnly_1. Without a remote value the default 1 is
    // printed.
    EXPECT_TRUE(log().Contains(fmt::format("Test Name:ControlsGrabber, Config {} : Default 1", c.remote.value_or(1))));
    EXPECT_TRUE(log().Contains("Development Build: "));
}

// Accepted values run from 0 to 2, so 3 and -1 lie just outside either end. Both fall back to the
// developer setting with a warning, while an absent value gives the same variant without one.
INSTANTIATE_TEST_SUITE_P(Table, RemoteVariantTest,
                         ::testing::Values(RemoteCase{"Automatic", 2, ControlType::Automatic_2, false},
                                           RemoteCase{"FourDirection", 0, ControlType::FourDirection_0, false},
                                           RemoteCase{"Absent", std::nullopt, ControlType::HorizontalOnly_1, false},
                                           RemoteCase{"PastTheLast", 3, ControlType::HorizontalOnly_1, true},
                                           RemoteCase{"Negative", -1, ControlType::HorizontalOnly_1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ABTest, ASwitchedOffTestNeitherLoadsNorOverrides) {
    auto& manager = MakeManager();
    manager.testEnabled = false;
    // A 2 would select Automatic_2 if either call below took effect, so Current() staying at
    // FourDirection_0 shows that both were ignored.
    engine::LocalPublisherSdk::SetCommandLineValue("ControlsGrabber", 2);
    manager.LoadConfig();
    VelmoraTandrelABTestManager::OverrideVariant(2);
    EXPECT_EQ(manager.Current(), ControlType::FourDirection_0);
    EXPECT_FALSE(variant.has_value());
    // Each captured line becomes a failure with its own text, so a switched-off test must not log
    // either.
    for (const std::string& line : log().Texts()) ADD_FAILURE() << line;
}

TEST_F(ABTest, AForcedVariantReachesTheManagerThroughItsList) {
    auto& manager = MakeManager();
    VelmoraTandrelABTestManager::OverrideVariant(1);
    EXPECT_EQ(manager.Current(), ControlType::HorizontalOnly_1);
    EXPECT_EQ(variant, ControlType::HorizontalOnly_1);
    EXPECT_TRUE(log().Contains("Override.Test: ControlsGrabber, Variant: HorizontalOnly_1"));
    VelmoraTandrelABTestManager::OverrideVariant(9);
    EXPECT_EQ(manager.Current(), ControlType::HorizontalOnly_1);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Override.Test: ControlsGrabber, 9 is not a ControlType"));
    manager.gameObject().SetActive(false);  // unsubscribes
    // Automatic_2 is a valid variant and would show in Current() if the inactive manager were
    // still in the list.
    VelmoraTandrelABTestManager::OverrideVariant(2);
    EXPECT_EQ(manager.Current(), ControlType::HorizontalOnly_1);
}

TEST_F(ABTest, EveryLevelLoadReadsTheConfigAgain) {
    MakeManager();
    // LoadConfig is not called by hand, so the single line counted below comes from the reaction
    // to this event.
    Brackwell::Events::LevelEvents::Loaded();
    EXPECT_EQ(LinesWith("Test: ControlsGrabber, Variant: HorizontalOnly_1"), 1);
}

TEST_F(ABTest, AManagerMadeOnDemandWithoutSettingsWarnsAndDoesNothing) {
    VelmoraTandrelABTestManager* manager = VelmoraTandrelABTestManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->_developerSettings);  // this content folder has none
    manager->LoadConfig();
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "No DeveloperSettings assigned nor found at Settings/Settings_Developer"));
    EXPECT_FALSE(variant.has_value());
    EXPECT_FALSE(log().Contains("Test Name:"));
}

TEST_F(ABTest, TheSdkReadyLoadsTheConfigOfTheSameObject) {
    auto& go = world->Create("Publisher");
    // The object stays inactive until both components, the settings and the listener are in place,
    // so waking finds them all.
    go.SetActive(false);
    auto& sdkManager = go.AddComponent<VelmoraTandrelManager>();
    go.AddComponent<VelmoraTandrelABTestManager>()._developerSettings = &developer;
    int wired = 0;
    sdkManager.OnVelmoraTandrelReadyEvent.AddListener([&] { ++wired; });
    go.SetActive(true);
    EXPECT_TRUE(sdk().initializeRequested());
    // Activation requests the initialisation, but readiness is reported in a later world step. The
    // line must be missing here and present after Step.
    EXPECT_FALSE(log().Contains("TandrelSDK is ready"));
    world->Step();
    EXPECT_EQ(wired, 1);
    EXPECT_EQ(variant, ControlType::HorizontalOnly_1);
    EXPECT_TRUE(log().Contains("TandrelSDK is ready"));
}

TEST_F(ABTest, ADuplicateServiceNeverRegistersASecondReadyCallback) {
    world->Create("First").AddComponent<VelmoraTandrelManager>();
    world->Create("Second").AddComponent<VelmoraTandrelManager>();
    // Three steps leave time for a second callback to show itself, so a count of 1 is not just an
    // early reading.
    world->Step(3);
    EXPECT_EQ(LinesWith("TandrelSDK is ready"), 1);
    EXPECT_EQ(sdk().initializeCount(), 1);
}

TEST_F(ABTest, AManagerDestroyedBeforeTheSdkIsReadyIsNotCalled) {
    auto& go = world->Create("Publisher");
    go.AddComponent<VelmoraTandrelManager>();
    engine::Destroy(&go);
    world->Step(3);
    // The SDK does become ready during these steps, so the missing line means the callback was
    // dropped along with its manager.
    EXPECT_TRUE(sdk().isInitialized());
    EXPECT_FALSE(log().Contains("TandrelSDK is ready"));
}

}  // namespace
