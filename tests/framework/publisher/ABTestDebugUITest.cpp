/*
 * Checks the debug dropdown that lets a developer pick an A/B test variant. MakePanel builds the
 * test manager and a panel around shared developer settings and runs the first frame, after which
 * the tests look at the dropdown, the manager's current variant and the log. The dropdown appears
 * only in a debug build with the switch on, while the config is read in either case.
 */
#include "framework/publisher/ABTestDebugUI.h"

#include "engine/ui/Dropdown.h"
#include "framework/publisher/VelmoraTandrelABTestManager.h"
#include "tests/framework/publisher/PublisherFixture.h"

using Brackwell::Manager::Publisher::VelmoraTandrelABTestManager;
using Brackwell::Settings::ControlType;
using publisher_tests::PublisherTest;
using UI::ABTestDebugUI;

namespace {

class DebugDropdownTest : public PublisherTest {
protected:
    // The override is static and would carry over into later tests, so it is removed here.
    ~DebugDropdownTest() override { ABTestDebugUI::OverrideDebugBuild(std::nullopt); }

    // The A/B test service, and a debug panel with a dropdown child; the
    // panel's first frame runs in the step.
    engine::Dropdown& MakePanel(bool debugBuild, bool switchOn) {
        // The override and the switch must be set before the step below, in which the panel's
        // first frame reads them.
        ABTestDebugUI::OverrideDebugBuild(debugBuild);
        developer.enableABTestUI = switchOn;
        abTest = &world->Create("Publisher").AddComponent<VelmoraTandrelABTestManager>();
        abTest->_developerSettings = &developer;
        auto& panel = world->Create("ABTestPanel");
        // The panel stays inactive while it is put together, so its dropdown child and its
        // settings are in place before it becomes active.
        panel.SetActive(false);
        auto& dropdown = world->Create("Dropdown", &panel.transform()).AddComponent<engine::Dropdown>();
        panel.AddComponent<ABTestDebugUI>().developerSettings = &developer;
        panel.SetActive(true);
        world->Step();
        return dropdown;
    }

    VelmoraTandrelABTestManager* abTest = nullptr;
};

TEST_F(DebugDropdownTest, ADebugBuildListsTheVariantsAndSelectsTheDevelopersOne) {
    developer.controlType = ControlType::Automatic_2;
    engine::Dropdown& dropdown = MakePanel(true, true);
    ASSERT_EQ(dropdown.options.size(), 3u);
    EXPECT_EQ(dropdown.options[0].text, "FourDirection_0");
    EXPECT_EQ(dropdown.options[1].text, "HorizontalOnly_1");
    EXPECT_EQ(dropdown.options[2].text, "Automatic_2");
    // The options follow the numbers in the variant names, so index 2 is Automatic_2, the type set
    // in the developer settings.
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_TRUE(dropdown.gameObject().activeSelf());
    EXPECT_TRUE(log().Contains("Test: ControlsGrabber, Variant: Automatic_2"));  // the config is read after
}

TEST_F(DebugDropdownTest, PickingTheSecondOptionForcesHorizontalOnly) {
    engine::Dropdown& dropdown = MakePanel(true, true);
    // Picking by index stands for a user's choice: index 1 is HorizontalOnly_1, and the manager
    // must take it over at once.
    dropdown.SetValue(1);
    EXPECT_EQ(abTest->Current(), ControlType::HorizontalOnly_1);
    EXPECT_TRUE(log().Contains("Override.Test: ControlsGrabber, Variant: HorizontalOnly_1"));
}

// Each case meets one of the two conditions and not the other, so neither is enough to show the
// dropdown.
struct HiddenCase {
    const char* name;
    bool debugBuild;
    bool switchOn;
};

class HiddenDropdownTest : public DebugDropdownTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenDropdownTest, TheDropdownIsHiddenButTheConfigIsStillRead) {
    engine::Dropdown& dropdown = MakePanel(GetParam().debugBuild, GetParam().switchOn);
    EXPECT_FALSE(dropdown.gameObject().activeSelf());
    // A hidden dropdown is not filled either, so no variant can be picked through it.
    EXPECT_TRUE(dropdown.options.empty());
    EXPECT_TRUE(log().Contains("Test: ControlsGrabber, Variant: FourDirection_0"));
}

INSTANTIATE_TEST_SUITE_P(Table, HiddenDropdownTest,
                         ::testing::Values(HiddenCase{"ReleaseBuildWithTheSwitchOn", false, true},
                                           HiddenCase{"DebugBuildWithTheSwitchOff", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
