// Which scene an object belongs to when a component of one scene makes it
// from code that another scene started: a channel raise, a click, a tween, or
// the scene's own unload. What is made with a cargo level must go with it,
// and what the shop makes must stay, or every trip loses or doubles objects.
#include "engine/core/Objects.h"
#include "engine/core/PersistentEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "tests/engine/scene/MembershipFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::LogLevel;
using membership::Maker;
using membership::MembershipTest;
using testing::Contains;

namespace {

// Steps a few frames and answers whether any made object ticked meanwhile.
bool AnythingTicks(testing_support::TestWorld& tw) {
    auto before = membership::Ticks();
    tw.Step(5);
    return membership::Ticks() != before;
}

}  // namespace

TEST_F(MembershipTest, ObjectsMadeWhileTheirSceneGoesGoWithIt) {
    struct Case {
        const char* name;
        bool singleLoadOfTheShop;  // else the level is unloaded
        std::vector<std::string> madeInTheGoingScene;
    };
    const Case cases[] = {
        {"level unloaded", false, {"LevelSpawner.OnDisable@Level", "LevelSpawner.OnDestroy@Level"}},
        {"shop and level replaced by a single load",
         true,
         {"ShopSpawner.OnDisable@Shop", "ShopSpawner.OnDestroy@Shop", "LevelSpawner.OnDisable@Level",
          "LevelSpawner.OnDestroy@Level"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        ASSERT_NE(tw->LoadScene("Shop"), nullptr);
        const int shopObjects = tw->world().objectCount();
        ASSERT_NE(tw->LoadScene("Level", engine::LoadSceneMode::Additive), nullptr);
        tw->Step();

        if (c.singleLoadOfTheShop) {
            scenes().LoadSceneAsync("Shop");
            tw->Step(2);  // parsed, then activated
            ASSERT_NE(shop(), nullptr);
            ASSERT_EQ(level(), nullptr);
        } else {
            UnloadLevel();
        }

        for (const std::string& made : c.madeInTheGoingScene) EXPECT_THAT(membership::Made(), Contains(made));
        for (const auto& [name, ref] : membership::MadeObjects()) EXPECT_EQ(SceneOf(name), "gone") << name;
        EXPECT_FALSE(AnythingTicks(*tw));
        EXPECT_EQ(tw->world().objectCount(), shopObjects);
        EXPECT_EQ(tw->log().Count(LogLevel::Error), 0) << testing::PrintToString(tw->log().Texts());
    }
}

TEST_F(MembershipTest, ObjectsThatKeepMakingObjectsWhileTheirSceneGoesStopAfterAFewRounds) {
    LoadShopAndLevel();
    // A child of a level object whose every destruction makes another root.
    engine::GameObject& chain = tw->Create("Chain", &engine::FindGameObject("LevelListener")->transform());
    chain.AddComponent<Maker>().replicate = true;
    const int before = static_cast<int>(membership::Made().size());

    UnloadLevel();

    EXPECT_GT(static_cast<int>(membership::Made().size()), before);
    for (const auto& [name, ref] : membership::MadeObjects()) EXPECT_EQ(SceneOf(name), "gone") << name;
    EXPECT_FALSE(AnythingTicks(*tw));
    EXPECT_EQ(tw->log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(tw->log().Contains(LogLevel::Error, "Scene 'Level': objects kept making new objects"));
    EXPECT_NE(engine::FindGameObject("ShopListener"), nullptr);
}

TEST_F(MembershipTest, AChannelListenerMakesItsObjectsInItsOwnSceneWhoeverRaises) {
    struct Case {
        const char* raiser;  // "" raises from outside any callback
    };
    const Case cases[] = {{"LevelSpawner"}, {"ShopSpawner"}, {""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raiser[0] ? c.raiser : "outside any callback");
        NewWorld();
        LoadShopAndLevel();
        if (c.raiser[0]) {
            MakerNamed(c.raiser).raiseNextFrame = true;
            tw->Step();
        } else {
            membership::Ping().Raise();
        }
        EXPECT_EQ(SceneOf("ShopListener.Ping"), "Shop");
        EXPECT_EQ(SceneOf("LevelListener.Ping"), "Level");

        UnloadLevel();
        EXPECT_EQ(SceneOf("ShopListener.Ping"), "Shop");
        EXPECT_EQ(SceneOf("LevelListener.Ping"), "gone");
    }
}

TEST_F(MembershipTest, AClickOnOneScenesButtonRunsAnotherScenesListenerAsItself) {
    struct Case {
        const char* button;
        engine::Vector2 at;
        const char* listener;
        bool wired;  // a designer-style call by name, else a listener added at run time
        const char* made;
        const char* sceneAfterUnload;
    };
    const Case cases[] = {
        {"ShopButton", {200, 200}, "LevelListener", false, "LevelListener.Heard", "gone"},
        {"LevelButton", {600, 200}, "ShopListener", false, "ShopListener.Heard", "Shop"},
        {"ShopButton", {200, 200}, "LevelListener", true, "LevelListener.Wired", "gone"},
        {"LevelButton", {600, 200}, "ShopListener", true, "ShopListener.Wired", "Shop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        NewWorld();
        LoadShopAndLevel();
        auto* button = engine::FindGameObject(c.button)->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        Maker& listener = MakerNamed(c.listener);
        if (c.wired) button->onClick.calls.push_back({engine::Ref<engine::GameObject>(&listener.gameObject()), "Maker",
                                                      "MakeClicked", {}});
        else button->onClick.Add(&listener, &Maker::MakeHeard);

        engine::ScriptedInput::Tap(c.at);
        tw->Step(2);
        const std::string own = std::string(c.listener).starts_with("Level") ? "Level" : "Shop";
        EXPECT_EQ(SceneOf(c.made), own);

        UnloadLevel();
        EXPECT_EQ(SceneOf(c.made), c.sceneAfterUnload);
    }
}

TEST_F(MembershipTest, OwnedTweenAndDelayedCallCallbacksMakeTheirObjectsInTheOwnersScene) {
    struct Case {
        const char* owner;
        const char* activeScene;  // where objects of unowned code would go
        const char* sceneAfterUnload;
    };
    // The level's tweener starts its own in its first frame; the shop's are
    // started from here while the level is the active scene.
    const Case cases[] = {{"LevelTweener", "Shop", "gone"}, {"ShopListener", "Level", "Shop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        NewWorld();
        LoadShopAndLevel();
        scenes().SetActiveScene(scenes().GetSceneByName(c.activeScene));
        Maker& owner = MakerNamed(c.owner);
        if (!owner.tweens) owner.StartTweens(owner);
        tw->StepSeconds(0.3f);

        const std::string own = std::string(c.owner).starts_with("Level") ? "Level" : "Shop";
        for (const char* why : {".TweenComplete", ".DelayedCall", ".SequenceCallback"}) {
            EXPECT_EQ(SceneOf(c.owner + std::string(why)), own) << why;
        }
        UnloadLevel();
        for (const char* why : {".TweenComplete", ".DelayedCall", ".SequenceCallback"}) {
            EXPECT_EQ(SceneOf(c.owner + std::string(why)), c.sceneAfterUnload) << why;
        }
    }
}
