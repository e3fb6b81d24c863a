/*
 * Checks that level progression events raised through AnalyticsManager arrive at the publisher SDK
 * as notifications and in the log as TandrelEventHandler lines. The second test calls the handler
 * directly with a value the enumeration lacks, and expects an exception with neither output.
 */
#include "framework/publisher/AnalyticsManager.h"
#include "framework/publisher/TandrelEventHandler.h"
#include "tests/framework/publisher/PublisherFixture.h"

#include <stdexcept>

using Brackwell::Analytics::AnalyticsManager;
using Brackwell::Analytics::TandrelEventHandler;
using Kind = engine::LocalPublisherSdk::NotificationKind;
using publisher_tests::PublisherTest;

namespace {

TEST_F(PublisherTest, EachProgressionEventNotifiesTheSdkAndWritesItsLine) {
    AnalyticsManager::LevelStarted({"Level 3", 3.0f, "B"});
    AnalyticsManager::LevelCompleted({"Level 3", 3.0f, "B"});
    AnalyticsManager::LevelFailed({"Level 4", 4.7f, "A"});  // the SDK hears whole numbers
    std::vector<engine::LocalPublisherSdk::Notification> expected{
        {Kind::LevelStarted, 3}, {Kind::LevelCompleted, 3}, {Kind::LevelFailed, 4}};
    // The whole sequence is compared, so an extra, missing or reordered notification fails as
    // well. Level 4.7 is cut to 4 rather than rounded to 5, while the log line keeps 4.7.
    EXPECT_EQ(sdk().notifications(), expected);
    EXPECT_TRUE(log().Contains("[TandrelEventHandler] Completed, Level:3, Level 3"));
    EXPECT_TRUE(log().Contains("[TandrelEventHandler] Failed, Level:4.7, Level 4"));
}

TEST_F(PublisherTest, AnEventOutsideTheEnumerationIsAnErrorAndNothingIsSent) {
    auto bogus = static_cast<AnalyticsManager::AnalyticsProgressionEvent>(7);
    try {
        TandrelEventHandler::LogLevelEvent(bogus, {"Level 1", 1.0f, "A"});
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& e) {
        // Looking for "event" in the message tells this exception from an out_of_range thrown by
        // some unrelated lookup.
        EXPECT_NE(std::string(e.what()).find("event"), std::string::npos);
    }
    EXPECT_TRUE(sdk().notifications().empty());
    EXPECT_FALSE(log().Contains("[TandrelEventHandler]"));
}

}  // namespace
