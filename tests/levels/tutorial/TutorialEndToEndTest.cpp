#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Display.h"
#include "engine/render/Outline.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Resources.h"
#include "framework/core/DeveloperSettings.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/LevelEvents.h"
#include "framework/ui/LevelEndUI.h"
#include "levels/cargo/MoneyProgressCounter.h"
#include "levels/ui/FunnelArrow.h"
#include "levels/ui/GameplayControlTutorial.h"
#include "levels/ui/LevelUI.h"
#include "levels/ui/TutorialHandler.h"
#include "levels/ui/TutorialUI.h"
#include "engine/save/SaveStore.h"
#include "tests/levels/LevelDriver.h"
#include "tests/shop/scenes/PhoneDisplay.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

using Brackwell::Events::LevelEvents;
using Managers::Tutorial::GameplayControlTutorial;

namespace {

// The game saves into a fresh folder of the test's own: a new game.
struct SaveInto {
    explicit SaveInto(const std::filesystem::path& folder) { engine::SaveStore::SetSaveDirectory(folder); }
    ~SaveInto() { engine::SaveStore::SetSaveDirectory({}); }
};

// The tutorial level as the game plays it, driven through the on-screen
// controls the way its hints ask.
class TutorialLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(720, 1280, 0.0f);
        tw.world().GetSystem<engine::InputSystem>();
    }
    bool Active(const std::string& name) {
        engine::Scene* s = tw.world().GetSystem<engine::SceneManager>().GetActiveScene();
        return s && s->name() == name;
    }
    // The pieces of the tutorial the player looks at, once its scene runs.
    void FindHints() {
        hints = engine::FindObjectOfType<UI::TutorialUI>();
        controls = engine::FindObjectOfType<GameplayControlTutorial>();
        arrow = engine::FindObjectOfType<FunnelArrow>();
        outline = engine::FindGameObject("Funnel") ? engine::FindGameObject("Funnel")->GetComponent<engine::Outline>()
                                                   : nullptr;
        ASSERT_TRUE(hints && controls && arrow && outline);
        ASSERT_TRUE(hints->pressButton && hints->fourDirection && controls->grabButton);
    }
    bool PressHint() const { return hints->pressButton->activeInHierarchy(); }
    bool JoystickHint() const { return hints->fourDirection->activeInHierarchy(); }
    bool Button() const { return controls->grabButton->gameObject().activeInHierarchy(); }
    bool Arrow() const { return arrow && arrow->gameObject().activeInHierarchy(); }

    // Up out of the pile, across to the funnel until the tutorial stops the
    // grabber there.
    void CarryToTheFunnel() {
        driver.SteerTo(-3.6f, 10.0f);
        driver.SteerTo(4.1f, 9.0f);
    }
    // One scoop of free play: over the pile, down into it, close, up, over
    // the funnel, open.
    void Scoop() {
        driver.SteerTo(-3.6f, 10.0f);
        driver.SteerTo(-3.6f, 5.0f);
        driver.TapGrab();
        driver.Wait(1.4f);
        driver.SteerTo(-3.6f, 10.0f);
        driver.SteerTo(4.1f, 9.0f);
        driver.TapGrab();
        driver.Wait(1.5f);
    }
    void TapOn(const engine::Component& control) {
        auto* rect = dynamic_cast<engine::RectTransform*>(&control.transform());
        ASSERT_TRUE(rect) << control.gameObject().name << " is not on a canvas";
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        engine::ScriptedInput::Tap({middle.x, middle.y});
        tw.Step(3);
    }

    testing_support::TempFolder saves;
    SaveInto saveInto{saves.path()};
    testing_support::TestWorld tw;
    levels_test::LevelDriver driver{tw};
    UI::TutorialUI* hints = nullptr;
    GameplayControlTutorial* controls = nullptr;
    FunnelArrow* arrow = nullptr;
    engine::Outline* outline = nullptr;
};

// From a fresh save: the game's first scene, the tutorial as level 1, its
// hints followed one by one, the level won, Next, and the onboarding shop.
TEST_F(TutorialLevel, ANewGamePlaysTheTutorialFirstAndGoesOnToTheFirstShop) {
    ASSERT_FALSE(engine::ProjectSettings::scenes().empty());
    tw.LoadScene(engine::ProjectSettings::scenes().front());
    ASSERT_TRUE(tw.StepUntil([&] { return Active("Level_Tutorial"); }, 200)) << "the tutorial after the start-up delay";
    ASSERT_TRUE(tw.StepUntil([] { return LevelEvents::hasStarted(); }, 50));
    ASSERT_NE(Managers::Tutorial::TutorialHandler::Instance(), nullptr);
    driver.Wait(1.5f);  // the bucket has opened in the pile, which has settled round it
    ASSERT_NO_FATAL_FAILURE(FindHints());
    auto* progress = engine::FindObjectOfType<LevelUI>();
    ASSERT_TRUE(progress && progress->GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(progress->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);

    // The hand on the button, and nothing else to do.
    EXPECT_TRUE(PressHint());
    EXPECT_TRUE(Button());
    EXPECT_TRUE(Arrow());
    EXPECT_FALSE(JoystickHint());
    const engine::Vector3 before = driver.Anchor()->position();
    driver.SteerTo(0.0f, 10.0f, 1.0f);
    EXPECT_EQ(driver.Anchor()->position(), before) << "the joystick is locked until the first press";

    driver.TapGrab();  // the bucket closes on the cargo
    EXPECT_FALSE(PressHint());
    EXPECT_FALSE(Button());
    EXPECT_TRUE(JoystickHint());
    EXPECT_TRUE(outline->enabled());
    driver.Wait(1.4f);

    CarryToTheFunnel();
    EXPECT_FALSE(JoystickHint());
    EXPECT_FALSE(Arrow());
    EXPECT_TRUE(Button());
    EXPECT_TRUE(PressHint());
    EXPECT_GT(driver.Anchor()->position().x, 2.0f);
    EXPECT_LT(driver.Anchor()->position().x, 4.6f) << "stopped at the funnel";

    driver.TapGrab();  // the bucket opens over the funnel
    driver.Wait(2.0f);
    EXPECT_FALSE(controls->enabled()) << "free play";
    EXPECT_FALSE(PressHint());
    EXPECT_FALSE(outline->enabled());
    EXPECT_TRUE(Button());
    auto* counter = engine::FindObjectOfType<MoneyProgressCounter>();
    ASSERT_TRUE(counter);
    EXPECT_GT(counter->count(), 0) << "the first scoop went down the funnel";

    for (int i = 0; i < 8 && !LevelEvents::hasEnded(); ++i) Scoop();
    ASSERT_TRUE(tw.log().Contains("Level Completed"));
    driver.Wait(3.0f);
    const int delivered = counter->count();

    auto* success = engine::FindGameObject("LevelEnd_Success");
    ASSERT_TRUE(success);
    auto* screen = success->GetComponentInChildren<Brackwell::UI::LevelEndUI>(true);
    ASSERT_TRUE(screen && screen->nextLevel);
    TapOn(*screen->nextLevel);
    ASSERT_TRUE(tw.StepUntil([&] { return Active("Shop_01"); }, 300)) << "the first shop after the tutorial";
    tw.Step(2);
    EXPECT_EQ(Managers::Tutorial::TutorialHandler::Instance(), nullptr);
    EXPECT_TRUE(tw.log().Contains("Shop Level Completed"));
    // The next run starts at level 2: the first shop, not the tutorial again.
    const auto progress2 = Brackwell::Utilities::Data::DataUtility::Load(Brackwell::Manager::Data::DataKey::PROGRESS,
                                                                         Brackwell::Manager::Data::Types::ProgressionData());
    EXPECT_EQ(progress2.LevelCount(), 2);
    // What the tutorial delivered went into the onboarding machine's stock,
    // on top of what a new machine starts with.
    const auto gravel = Brackwell::Utilities::Data::DataUtility::Load(
        "Shop_Gravel", Brackwell::Manager::Data::Types::ShopMachineData(-1, -1, -1));
    auto dev = engine::Resources::Load<Brackwell::Settings::DeveloperSettings>("Settings/Settings_Developer");
    ASSERT_TRUE(dev);
    EXPECT_EQ(gravel.ProductCount(), dev->initialProductCount + delivered);
    EXPECT_EQ(gravel.LevelIndex(), 0) << "the tutorial is no level of the machine's list";
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(tw.log().Texts(engine::LogLevel::Error));
}

// Off-screen pictures of the tutorial's steps, for the record: the hand on
// the button, the direction hint with the funnel outlined, and the stop at
// the funnel with the hand on the button again.
TEST_F(TutorialLevel, ScreenshotsOfEachHint) {
    std::unique_ptr<engine::Display> display = shop_tests::OpenPhoneDisplay(tw.world());
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    tw.world().GetSystem<engine::InputSystem>();
    ASSERT_NE(tw.LoadScene("Level_Tutorial"), nullptr);
    ASSERT_TRUE(tw.StepUntil([] { return LevelEvents::hasStarted(); }, 50));
    driver.Wait(1.5f);
    ASSERT_NO_FATAL_FAILURE(FindHints());

    const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
    auto shoot = [&](const char* file) {
        const std::string path =
            (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / file).string();
        EXPECT_TRUE(display->SaveScreenshot(path));
        std::cout << "tutorial screenshot: " << path << "\n";
        return display->ReadPixels();
    };
    const std::vector<uint8_t> press = shoot("tutorial_press.png");
    driver.TapGrab();
    driver.Wait(0.8f);
    ASSERT_TRUE(JoystickHint());
    const std::vector<uint8_t> steer = shoot("tutorial_steer.png");
    driver.Wait(1.0f);
    CarryToTheFunnel();
    ASSERT_TRUE(PressHint());
    const std::vector<uint8_t> funnel = shoot("tutorial_funnel.png");
    ASSERT_EQ(press.size(), 720u * 1280u * 4u);
    EXPECT_NE(press, steer);
    EXPECT_NE(steer, funnel);
}

}  // namespace
