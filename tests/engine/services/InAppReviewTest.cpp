/*
 * Drives the review flow through clients made by InAppReview and reads the operations they hand
 * back. A request's operation carries the info that a launch takes, so the two run in that order,
 * and with the local client both are answered on a stepped frame. The client factory, the local
 * client's outcome and its counts are all static, so the tests reach them without holding an
 * instance.
 */
#include "engine/services/InAppReview.h"
#include "engine/services/LocalReviewClient.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::InAppReview;
using engine::LocalReviewClient;
using engine::ReviewErrorCode;

namespace {

class InAppReviewTest : public ::testing::Test {
protected:
    ~InAppReviewTest() override {
        // The factory is static and outlives the fixture; left in place, it would go on making the
        // clients of the next test.
        InAppReview::SetClientFactory(nullptr);
    }
    testing_support::TestWorld tw;
};

TEST_F(InAppReviewTest, RequestThenLaunchAnswerOnLaterFrames) {
    auto client = InAppReview::CreateClient();
    auto request = client->RequestReviewFlow();
    EXPECT_FALSE(request->isDone());
    tw.Step();
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->failed());
    EXPECT_TRUE(request->info().valid());
    auto launch = client->LaunchReviewFlow(request->info());
    tw.Step();
    EXPECT_TRUE(launch->isDone());
    EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
    EXPECT_EQ(LocalReviewClient::requestCount(), 1);
    EXPECT_EQ(LocalReviewClient::launchCount(), 1);
}

TEST_F(InAppReviewTest, ConfiguredErrorsComeBackWithTheirNames) {
    // The first value is what the request reports. With 2 as the last one, the request is still
    // pending after one step and failed after the second.
    LocalReviewClient::SetOutcome({ReviewErrorCode::NetworkError, ReviewErrorCode::NoError, 2});
    auto client = InAppReview::CreateClient();
    auto request = client->RequestReviewFlow();
    tw.Step();
    EXPECT_FALSE(request->isDone());
    tw.Step();
    EXPECT_TRUE(request->failed());
    EXPECT_FALSE(request->info().valid());
    EXPECT_STREQ(engine::ReviewErrorName(request->error()), "NetworkError");
}

TEST_F(InAppReviewTest, ALaunchWithoutRequestInformationIsAnInvalidRequest) {
    auto launch = InAppReview::CreateClient()->LaunchReviewFlow({});
    tw.Step();
    EXPECT_EQ(launch->error(), ReviewErrorCode::InvalidRequest);
}

TEST_F(InAppReviewTest, AnInstalledFactoryMakesTheClients) {
    struct Refusing : engine::ReviewClient {
        engine::ReviewOperationPtr RequestReviewFlow() override {
            auto op = engine::ReviewOperation::Create();
            // Completed before it is returned, so the caller reads the error without stepping a
            // frame.
            op->Complete(ReviewErrorCode::StoreNotFound);
            return op;
        }
        engine::ReviewOperationPtr LaunchReviewFlow(const engine::ReviewInfo&) override { return RequestReviewFlow(); }
    };
    InAppReview::SetClientFactory([] { return std::make_unique<Refusing>(); });
    EXPECT_EQ(InAppReview::CreateClient()->RequestReviewFlow()->error(), ReviewErrorCode::StoreNotFound);
    // The local client was never asked: the installed factory takes its place.
    EXPECT_EQ(LocalReviewClient::requestCount(), 0);
}

}  // namespace
