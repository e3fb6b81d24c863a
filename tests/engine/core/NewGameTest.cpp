// A new world is a new game: what one game left in the run state outside its
// objects never reaches the next.
#include "engine/core/Application.h"
#include "engine/core/Channel.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/scene/Resources.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int g_startedAfresh = 0;
ENGINE_RUN_STATE([] { ++g_startedAfresh; })

engine::Channel<int> g_channel;

TEST(NewGame, EveryPartStartsAfreshWhenAWorldStartsAndAgainWhenItEnds) {
    int before = g_startedAfresh;
    {
        engine::World world;
        EXPECT_EQ(g_startedAfresh, before + 1);
    }
    EXPECT_EQ(g_startedAfresh, before + 2);
}

TEST(NewGame, AListenerLeftOnAChannelHearsNothingOfTheNextGame) {
    std::vector<int> heard;
    {
        testing_support::TestWorld first;
        g_channel.AddListener([&heard](int v) { heard.push_back(v); });
        g_channel.Raise(1);
    }
    // Ended without a remove: the world emptied the channel.
    EXPECT_TRUE(g_channel.Empty());
    g_channel.AddListener([&heard](int v) { heard.push_back(v * 10); });
    testing_support::TestWorld second;
    EXPECT_TRUE(g_channel.Empty());  // one added between games is gone too
    g_channel.Raise(2);
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST(NewGame, RandomNumbersAndTheQuitStateStartOver) {
    std::vector<float> firstGame, secondGame;
    {
        testing_support::TestWorld world;
        for (int i = 0; i < 3; ++i) firstGame.push_back(engine::Random::value());
        engine::Application::Quit();
        EXPECT_TRUE(engine::Application::quitRequested());
    }
    testing_support::TestWorld world;
    EXPECT_FALSE(engine::Application::quitRequested());
    for (int i = 0; i < 3; ++i) secondGame.push_back(engine::Random::value());
    EXPECT_EQ(firstGame, secondGame);
}

// Settings assets are shared within a game (identity matters to the game
// code) and read again in the next, as they are from another content folder.
TEST(NewGame, AssetsAreSharedWithinAGameAndReadAgainInTheNext) {
    coretest::UseTestContent();
    int firstLevel = 0;
    {
        testing_support::TestWorld world;
        auto first = engine::Resources::Load<coretest::ProbeSettings>("Settings/First");
        ASSERT_TRUE(first);
        EXPECT_EQ(engine::Resources::Load<coretest::ProbeSettings>("Settings/First").get(), first.get());
        firstLevel = first->level;
        first->level = 99;  // what a game may do to a shared asset
    }
    testing_support::TestWorld world;
    auto again = engine::Resources::Load<coretest::ProbeSettings>("Settings/First");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->level, firstLevel);
}

}  // namespace
