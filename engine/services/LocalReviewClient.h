#pragma once
#include "engine/services/InAppReview.h"

namespace engine {

// The store's review flow stand-in: answers each request and launch a set
// number of frames later with the outcome configured for the run, and counts
// what it was asked (nothing is shown on a desktop).
class LocalReviewClient : public ReviewClient {
public:
    struct Outcome {
        ReviewErrorCode requestError = ReviewErrorCode::NoError;
        ReviewErrorCode launchError = ReviewErrorCode::NoError;
        int framesToAnswer = 1;
    };

    ReviewOperationPtr RequestReviewFlow() override;
    ReviewOperationPtr LaunchReviewFlow(const ReviewInfo& info) override;

    // Process-wide, so that every client made for the run answers alike.
    static void SetOutcome(const Outcome& outcome);
    static const Outcome& outcome();
    static int requestCount();
    static int launchCount();
    // Every new world starts from the default outcome with the counters at
    // zero (RunState).
};

}  // namespace engine
