#include "engine/animation/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/CustomerSettings.h"
#include "shop/managers/ShopContinuityManager.h"
#include "shop/ui/CurtainUI.h"
#include "shop/ui/MusicFader.h"
#include "shop/ui/SceneTransitionUI.h"
#include "tests/shop/ui/ShopUIFixture.h"

#include <string>
#include <vector>

using namespace shop_tests;
using Brackwell::Events::LevelEvents;
using Brackwell::Events::UIEvents;
using Events::ShopEvents;
using Shop::Actors::Customers::Base::CustomerSettings;
using Shop::Managers::ShopContinuityManager;
using UI::CurtainUI;
using UI::SceneTransitionUI;

namespace {

class TripScreensTest : public ShopUIFixture {
protected:
    CurtainUI& Curtain(float alpha) {
        auto& go = tw->Create("Curtain");
        go.SetActive(false);
        auto& curtain = go.AddComponent<CurtainUI>();
        auto& image = tw->Create("Image", &go.transform()).AddComponent<engine::Image>();
        image.SetColor({0.1f, 0.2f, 0.3f, alpha});
        go.SetActive(true);
        return curtain;
    }
    float Alpha(const CurtainUI& curtain) const { return curtain.curtain()->color().a; }

    struct Transition {
        SceneTransitionUI* screen = nullptr;
        engine::Animator* icon = nullptr;
        engine::Image* bar = nullptr;
        engine::Text* message = nullptr;
    };
    Transition BuildTransition() {
        Transition t;
        auto& go = tw->Create("SceneTransition");
        go.SetActive(false);
        go.AddComponent<engine::CanvasGroup>();
        t.screen = &go.AddComponent<SceneTransitionUI>();
        t.screen->goingMessage = "Off to the yard...";
        auto& icon = tw->Create("Runner", &go.transform());
        icon.transform().SetLocalPosition({-120.0f, 30.0f, 0.0f});
        icon.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        t.icon = &icon.AddComponent<engine::Animator>();
        t.bar = &tw->Create("Bar", &go.transform()).AddComponent<engine::Image>();
        t.message = &tw->Create("Message", &go.transform()).AddComponent<engine::Text>();
        t.screen->animatedIcon = engine::Ref<engine::Animator>(t.icon);
        t.screen->fillImage = engine::Ref<engine::Image>(t.bar);
        t.screen->messageTMP = engine::Ref<engine::Text>(t.message);
        go.SetActive(true);
        tw->Step();
        return t;
    }
};

}  // namespace

// The refill click closes the curtain over a second (slowly at first), and
// only the closed curtain asks for the machine's level.
TEST_F(TripScreensTest, TheCurtainClosesInASecondThenAsksForTheLevel) {
    CurtainUI& curtain = Curtain(0.0f);
    MachineSettings& gravel = NewMachine("Gravel");
    std::vector<MachineSettings*> asked;
    ShopEvents::OnLoadNextGrabLevel.AddListener([&](MachineSettings* m) { asked.push_back(m); });
    tw->Step();
    UIEvents::RefillButtonClicked(&gravel);
    tw->StepSeconds(0.5f);
    EXPECT_NEAR(Alpha(curtain), 0.25f, 0.03f) << "InQuad: a quarter at half time";
    EXPECT_TRUE(asked.empty());
    tw->StepSeconds(0.52f);
    EXPECT_EQ(Alpha(curtain), 1.0f);
    EXPECT_EQ(asked, std::vector<MachineSettings*>{&gravel});
    EXPECT_FLOAT_EQ(curtain.curtain()->color().r, 0.1f) << "only the alpha changes";
    EXPECT_FLOAT_EQ(curtain.curtain()->color().b, 0.3f);
}

// A second click while the curtain closes starts the close again from
// nothing; only the second close asks for a level.
TEST_F(TripScreensTest, ASecondClickRestartsTheClose) {
    CurtainUI& curtain = Curtain(0.0f);
    MachineSettings& gravel = NewMachine("Gravel");
    int asked = 0;
    ShopEvents::OnLoadNextGrabLevel.AddListener([&](MachineSettings*) { ++asked; });
    tw->Step();
    UIEvents::RefillButtonClicked(&gravel);
    tw->StepSeconds(0.6f);
    UIEvents::RefillButtonClicked(&gravel);
    EXPECT_EQ(Alpha(curtain), 0.0f);
    tw->StepSeconds(0.9f);
    EXPECT_EQ(asked, 0);
    tw->StepSeconds(0.12f);
    EXPECT_EQ(asked, 1);
    tw->StepSeconds(1.0f);
    EXPECT_EQ(asked, 1);
}

// An accepted VIP job closes the curtain too and asks for the job's level.
// The scene's start leaves the curtain as the scene has it; showing it
// again after the trip opens it over a second.
TEST_F(TripScreensTest, TheCurtainTakesVIPJobsAndOpensWhenShownAgain) {
    CurtainUI& curtain = Curtain(0.0f);
    CustomerSettings job;
    std::vector<CustomerSettings*> asked;
    ShopEvents::OnLoadVIPLevel.AddListener([&](CustomerSettings* s) { asked.push_back(s); });
    tw->Step();
    EXPECT_EQ(Alpha(curtain), 0.0f);
    UIEvents::AcceptVIPJobClicked(&job);
    tw->StepSeconds(1.05f);
    EXPECT_EQ(asked, std::vector<CustomerSettings*>{&job});

    curtain.gameObject().SetActive(false);  // the shop hidden for the level
    curtain.gameObject().SetActive(true);
    EXPECT_EQ(Alpha(curtain), 1.0f);
    tw->StepSeconds(0.5f);
    EXPECT_NEAR(Alpha(curtain), 0.25f, 0.03f) << "OutQuad: three quarters gone at half time";
    tw->StepSeconds(0.52f);
    EXPECT_EQ(Alpha(curtain), 0.0f);

    // A curtain the scene starts closed stays closed until the first trip.
    CurtainUI& closed = Curtain(1.0f);
    tw->StepSeconds(1.0f);
    EXPECT_EQ(Alpha(closed), 1.0f);
}

// The message, the icon's facing and the log lines by direction, job kind
// and the last level's result.
TEST_F(TripScreensTest, TheTransitionMessageFollowsDirectionKindAndResult) {
    Transition t = BuildTransition();
    EXPECT_FALSE(t.icon->enabled()) << "the icon rests until a load";
    MachineSettings& gravel = NewMachine("Gravel");
    CustomerSettings job;
    struct Case {
        bool vip;
        bool leaveShop;
        bool won;
        const char* message;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {false, true, true, "Off to the yard...", {"Is VIP Job? False"}},
        {false, false, true, "Bringing more cargo...", {"Is VIP Job? False", "Was Successful? True"}},
        {false, false, false, "Going back...", {"Is VIP Job? False", "Was Successful? False"}},
        {true, true, false, "On the way...", {"Is VIP Job? True"}},
        {true, false, true, "Job is done!", {"Is VIP Job? True", "Was Successful? True"}},
        {true, false, false, "Going back...", {"Is VIP Job? True", "Was Successful? False"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + (c.vip ? " vip" : " refill"));
        if (c.vip) {
            UIEvents::AcceptVIPJobClicked(&job);
        } else {
            UIEvents::RefillButtonClicked(&gravel);
        }
        if (c.won) {
            LevelEvents::OnCompleted.Raise();
        } else {
            LevelEvents::OnFailed.Raise();
        }
        log().Clear();
        ShopContinuityManager::OnLoadStarted.Raise(c.leaveShop);
        EXPECT_EQ(t.message->text(), c.message);
        EXPECT_TRUE(t.icon->enabled());
        const float side = c.leaveShop ? 1.0f : -1.0f;
        EXPECT_EQ(t.icon->transform().localPosition(), engine::Vector3(side * -120.0f, 30.0f, 0.0f));
        EXPECT_EQ(t.icon->transform().localScale(), engine::Vector3(side * 2.0f, 2.0f, 1.0f));
        std::vector<std::string> lines;
        for (const std::string& line : log().Texts())
            for (const char* start : {"Is VIP Job?", "Was Successful?"})
                if (size_t at = line.find(start); at != std::string::npos) lines.push_back(line.substr(at));
        EXPECT_EQ(lines, c.lines);
    }
}

// The bar follows the progress; the end of the load fills it, fades the
// screen out and stops the icon once the fade is over.
TEST_F(TripScreensTest, TheBarFollowsTheLoadAndTheScreenHidesAtItsEnd) {
    Transition t = BuildTransition();
    engine::CanvasGroup& group = *t.screen->canvasGroup();
    EXPECT_EQ(group.alpha(), 0.0f) << "starts hidden";
    t.bar->SetFillAmount(0.7f);
    ShopContinuityManager::OnLoadStarted.Raise(true);
    EXPECT_EQ(t.bar->fillAmount(), 0.0f);
    tw->StepSeconds(0.25f);
    EXPECT_EQ(group.alpha(), 1.0f);
    ShopContinuityManager::OnLoadProgress.Raise(0.4f);
    EXPECT_FLOAT_EQ(t.bar->fillAmount(), 0.4f);
    ShopContinuityManager::OnLoadCompleted.Raise();
    EXPECT_EQ(t.bar->fillAmount(), 1.0f);
    EXPECT_TRUE(t.icon->enabled());
    tw->StepSeconds(0.25f);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(t.icon->enabled());
}

namespace {

class MusicFaderTest : public ShopUIFixture {
protected:
    MusicFaderTest() {
        engine::AudioOptions options;
        options.useDevice = false;
        audio = &engine::AudioManager::Start(options);
        audio->SetPlaylistMasterVolume(0.8f);
    }
    ~MusicFaderTest() override {
        tw.reset();
        engine::AudioManager::Shutdown();
    }
    float Volume() const { return audio->playlistMasterVolume(); }
    engine::AudioManager* audio = nullptr;
};

}  // namespace

// The music rises from silence to the volume it had at wake-up when the
// fader is enabled and after every load; the level-end choice drops it from
// that volume to silence in 0.4 s.
TEST_F(MusicFaderTest, TheMusicFadesInOnEnableAndLoadsAndOutOnTheChoice) {
    auto& fader = tw->Create("MusicFader").AddComponent<MusicFader>();
    EXPECT_FLOAT_EQ(fader.originalMasterVolume(), 0.8f);
    EXPECT_EQ(Volume(), 0.0f);
    tw->StepSeconds(0.5f);
    EXPECT_GT(Volume(), 0.1f);
    EXPECT_LT(Volume(), 0.79f);
    tw->StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(Volume(), 0.8f);

    audio->SetPlaylistMasterVolume(0.3f);  // the choice starts from the wake-up volume, whatever it is now
    UIEvents::OnLevelEndMainButtonClicked.Raise();
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
    tw->StepSeconds(0.2f);
    EXPECT_LT(Volume(), 0.8f);
    EXPECT_GT(Volume(), 0.0f);
    tw->StepSeconds(0.25f);
    EXPECT_EQ(Volume(), 0.0f);

    ShopContinuityManager::OnLoadCompleted.Raise();
    EXPECT_EQ(Volume(), 0.0f);
    tw->StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
}
