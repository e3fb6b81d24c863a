/*
 * Loads the real level-end templates and checks them as a level would use them: their wiring, the
 * path from a failed level through retry to the shop's event, and their look on screen. The first
 * two tests need no graphics. The screenshot fixture adds an off-screen display, draws each screen
 * over a plain sky and samples a few pixels, so it depends on a working GL context.
 */
#include "engine/core/Objects.h"
#include "engine/render/Display.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/UIEvents.h"
#include "framework/tween/TweenGroup.h"
#include "framework/ui/LevelEndUI.h"
#include "tests/framework/ui/ScreenFixture.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

using Brackwell::Events::LevelEvents;
using Brackwell::Events::UIEvents;
using Brackwell::UI::LevelEndUI;

namespace {

// The level-end screens as the cargo levels place them.
class LevelEndTemplates : public screen_testing::ScreenTest {
protected:
    // Puts a copy of the named template into the world and returns its screen component. The name
    // is the part after "ui/".
    LevelEndUI& Place(const std::string& name) {
        engine::GameObject* proto = engine::Resources::LoadTemplate("ui/" + name);
        EXPECT_NE(proto, nullptr) << name;
        engine::GameObject& go = engine::Instantiate(*proto);
        return *go.GetComponent<LevelEndUI>();
    }
};

TEST_F(LevelEndTemplates, LoadCleanlyAndAreWiredToTheirButtons) {
    for (const char* name : {"LevelEnd_Success", "LevelEnd_Fail"}) {
        // Empties the log for each screen, so a warning is counted against the template that
        // caused it.
        world.log().Clear();
        LevelEndUI& screen = Place(name);
        // One frame lets the screen start up before its log and fields are checked.
        world.Step();
        EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 0) << name;
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0) << name;
        EXPECT_TRUE(screen.nextLevel) << name;
        EXPECT_TRUE(screen.nextLevelTMP) << name;
        EXPECT_EQ(screen.GetNextLevelText(), "Continue");
        auto* group = screen.GetComponent<Brackwell::Utilities::Tween::TweenGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->groupA.empty());
        EXPECT_FALSE(group->groupB.empty());
        EXPECT_FLOAT_EQ(screen.canvasGroup()->alpha(), 0.0f) << "hidden until the level ends";
    }
}

TEST_F(LevelEndTemplates, TheFailScreensRetryReachesTheShopAfterTheHideAnimation) {
    int retries = 0, nexts = 0;
    // Both lists are counted, so a retry that also raised the next-level list would show up.
    auto retryId = UIEvents::OnRetryLevelClicked.AddListener([&] { ++retries; });
    auto nextId = UIEvents::OnNextLevelClicked.AddListener([&] { ++nexts; });
    LevelEndUI& fail = Place("LevelEnd_Fail");
    LevelEndUI& success = Place("LevelEnd_Success");
    world.Step();
    // Both screens are in the world, but only the fail screen may answer this event.
    LevelEvents::OnFailed.Raise();
    Frames(3.0f);
    EXPECT_FLOAT_EQ(fail.canvasGroup()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(success.canvasGroup()->alpha(), 0.0f);
    fail.retryLevel->Press();
    // Eight frames give the hide animation time to end; the retry list is raised from its end, not
    // from the press.
    Frames(0.5f);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(nexts, 0);
    // The listeners hold references to the local counters, so they have to go before the test
    // returns.
    UIEvents::OnRetryLevelClicked.RemoveListener(retryId);
    UIEvents::OnNextLevelClicked.RemoveListener(nextId);
}

// Off-screen pictures of both screens, fully shown, for the record.
class LevelEndScreenshots : public LevelEndTemplates {
protected:
    void SetUp() override {
        // Mesa reads this from the environment, so it is set before the display creates its
        // context. It turns off the on-disk shader cache.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        engine::DisplayOptions o;
        o.mode = engine::DisplayMode::Offscreen;
        o.width = 720;
        o.height = 1280;
        display = engine::Display::Create(o);
        LevelEndTemplates::SetUp();
        // Has to follow the base SetUp, which sets the screen to 1080 x 1920; the canvas must
        // match the 720 x 1280 display.
        engine::Screen::Set(720, 1280, 320);
    }
    // The colour at a point of the 1080 x 1920 layout (origin bottom-left).
    engine::Color At(const std::vector<uint8_t>& px, float x, float y) const {
        int ix = static_cast<int>(x * 720.0f / 1080.0f);
        // Layout units shrink by 2/3, and y is flipped because row 0 of the pixels is taken as the
        // top. Point (60, 60) becomes column 40, row 1279 - 40 = 1239. Keep y below 1920, since
        // 1920 itself would give row -1.
        int iy = 1279 - static_cast<int>(y * 1280.0f / 1920.0f);
        size_t i = (static_cast<size_t>(iy) * 720 + ix) * 4;
        return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1.0f};
    }
    std::vector<uint8_t> Shoot(const std::string& file) {
        // The order matters: the frame is cleared to the sky first, the world step then draws the
        // canvas over it, and only after that are the pixels saved and read.
        display->BeginFrame();
        engine::FrameRenderer frame;
        engine::ViewSettings view;
        view.viewport = {0, 0, 720, 1280};
        view.background = engine::Color(0.55f, 0.75f, 0.9f, 1.0f);  // a sky behind the level
        frame.Begin(view, engine::LightSettings());
        frame.End();
        world.Step();  // the canvas draws over the cleared frame
        const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
        // Without the environment variable the picture goes to the current directory.
        std::string path =
            (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / file).string();
        EXPECT_TRUE(display->SaveScreenshot(path));
        std::cout << "level-end screenshot: " << path << "\n";
        return display->ReadPixels();
    }
    // Being a member of the derived fixture, the display is destroyed before the base's world.
    std::unique_ptr<engine::Display> display;
};

TEST_F(LevelEndScreenshots, SuccessAndFailure) {
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    // The lambdas capture nothing, so they convert to plain function pointers.
    const struct {
        const char* name;
        void (*raise)();
        const char* file;
    } shots[] = {
        {"LevelEnd_Success", [] { LevelEvents::OnCompleted.Raise(); }, "level_end_success.png"},
        {"LevelEnd_Fail", [] { LevelEvents::OnFailed.Raise(); }, "level_end_fail.png"},
    };
    for (const auto& shot : shots) {
        LevelEndUI& screen = Place(shot.name);
        world.Step();
        shot.raise();
        Frames(3.0f);
        ASSERT_FLOAT_EQ(screen.canvasGroup()->alpha(), 1.0f);
        std::vector<uint8_t> px = Shoot(shot.file);
        // Four bytes a pixel, 3,686,400 in all; At indexes by this layout.
        ASSERT_EQ(px.size(), 720u * 1280u * 4u);
        engine::Color panel = At(px, 130, 700);
        EXPECT_GT(panel.r, 0.85f) << shot.name << ": the light panel";
        // Close to the bottom-left corner, outside the panel. The sky's blue is 0.9, so a value
        // under 0.5 means the dimming layer is drawn.
        engine::Color dim = At(px, 60, 60);
        EXPECT_LT(dim.b, 0.5f) << shot.name << ": the dimmed level behind";
        // The next button sits higher when there is a retry button: y is 920 with one and 840
        // without.
        engine::Color next = At(px, 290, 960 - (screen.retryLevel ? 40 : 120));
        if (screen.retryLevel) EXPECT_GT(next.r, 0.7f) << "a red next button";
        else EXPECT_GT(next.g, 0.6f) << "a green next button";
        // Removes this screen before the next is placed, so each picture holds a single screen.
        engine::Destroy(&screen.gameObject());
        world.Step();
    }
}

}  // namespace
