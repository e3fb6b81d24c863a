/*
 * Checks when completing a level leads to an in-app review and how failures of the request or the
 * launch are logged. PlayAndComplete saves the progress, lets the handler read it in its first
 * frame and raises the level events; the handler then compares that level with the one in the
 * developer settings. The tests step the world so that the request and launch can advance, and
 * read the static counters of LocalReviewClient.
 */
#include "framework/publisher/InAppReviewHandler.h"

#include "framework/data/DataManager.h"
#include "tests/framework/publisher/PublisherFixture.h"

using Brackwell::Manager::Data::DataManager;
using engine::LocalReviewClient;
using engine::ReviewErrorCode;
using publisher_tests::PublisherTest;
using Utilities::InAppReviewHandler;

namespace {

class ReviewTest : public PublisherTest {
protected:
    // A level scene's handler while the player plays `level`, then that
    // level's completion.
    InAppReviewHandler& PlayAndComplete(int level) {
        // Saved before the handler exists, because the handler takes the level from the saved data
        // in its first frame.
        DataManager::Instance()->SaveProgress({level, 0, 0, 0});
        developer.inAppReviewLevel = 3;
        auto& handler = world->Create("Review").AddComponent<InAppReviewHandler>();
        handler.devSettings = &developer;
        world->Step();  // its first frame reads the level
        Brackwell::Events::LevelEvents::Started();
        Brackwell::Events::LevelEvents::Completed();
        return handler;
    }
};

TEST_F(ReviewTest, OnlyTheNamedLevelAsksForAReview) {
    PlayAndComplete(2);
    EXPECT_TRUE(log().Contains("Cannot show In-app review in Level 2. Requires Level 3"));
    // The refusal is logged during completion itself. The extra steps make sure that no request
    // turns up late.
    world->Step(3);
    EXPECT_EQ(LocalReviewClient::requestCount(), 0);
}

TEST_F(ReviewTest, TheNamedLevelRequestsThenLaunchesTheFlowOnce) {
    PlayAndComplete(3);
    // Both lines are expected before the world steps again, so the decision is made inside the
    // Completed event. The request and launch counts are read after the steps.
    EXPECT_TRUE(log().Contains("Showing In-app review in Level 3"));
    EXPECT_TRUE(log().Contains("Requesting app review..."));
    world->Step(4);
    EXPECT_EQ(LocalReviewClient::requestCount(), 1);
    EXPECT_EQ(LocalReviewClient::launchCount(), 1);
    EXPECT_TRUE(log().Contains("[InAppReview] Review flow shown"));
}

// `launches` separates the two failures: a failed request must stop before the launch, giving 0,
// while a failed launch has been attempted, giving 1.
struct ErrorCase {
    const char* name;
    ReviewErrorCode request;
    ReviewErrorCode launch;
    int launches;
    const char* logged;
};

class ReviewErrorTest : public ReviewTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ReviewErrorTest, AFailedStepLogsItsErrorName) {
    const ErrorCase& c = GetParam();
    // Set before the level is completed, since completion starts the request that uses this
    // outcome.
    LocalReviewClient::SetOutcome({c.request, c.launch, 1});
    PlayAndComplete(3);
    world->Step(4);
    EXPECT_EQ(LocalReviewClient::launchCount(), c.launches);
    EXPECT_TRUE(log().Contains(std::string("[InAppReviewHandler] ") + c.logged));
}

INSTANTIATE_TEST_SUITE_P(Table, ReviewErrorTest,
                         ::testing::Values(ErrorCase{"RequestFails", ReviewErrorCode::NetworkError,
                                                     ReviewErrorCode::NoError, 0, "NetworkError"},
                                           ErrorCase{"LaunchFails", ReviewErrorCode::NoError,
                                                     ReviewErrorCode::ServiceUnavailable, 1, "ServiceUnavailable"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewTest, WithoutSettingsItWarnsAndAsksNothing) {
    auto& handler = world->Create("Review").AddComponent<InAppReviewHandler>();
    world->Step();
    // Show is called directly, so the missing settings are met without any level event or saved
    // progress.
    handler.Show();
    world->Step(3);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No DeveloperSettings assigned"));
    EXPECT_EQ(LocalReviewClient::requestCount(), 0);
}

}  // namespace
