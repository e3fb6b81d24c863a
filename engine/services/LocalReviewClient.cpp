/*
 * Plays a store's review flow from one process-wide record holding the outcome and two counters.
 * Each request or launch raises its counter, creates an operation and gives the pump a task that
 * completes it after the configured number of frames. The run-state hook at the end puts the whole
 * record back to its defaults.
 */
#include "engine/services/LocalReviewClient.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/services/ServicesPump.h"


namespace engine {

namespace {
struct Record {
    LocalReviewClient::Outcome outcome;
    int requests = 0;
    int launches = 0;
};
Record& R() {
    static Record record;
    return record;
}
}  // namespace

ReviewOperationPtr LocalReviewClient::RequestReviewFlow() {
    ++R().requests;
    ReviewOperationPtr op = ReviewOperation::Create();
    // Read now and captured by value, so a SetOutcome made while this answer is pending affects
    // later calls only.
    ReviewErrorCode error = R().outcome.requestError;
    ServicesPump::After(R().outcome.framesToAnswer, [op, error] {
        op->Complete(error, ReviewInfo{"local-review-flow"});
    });
    return op;
}

ReviewOperationPtr LocalReviewClient::LaunchReviewFlow(const ReviewInfo& info) {
    ++R().launches;
    ReviewOperationPtr op = ReviewOperation::Create();
    // A launch without the request's information is the caller's mistake,
    // reported as the store would, not a crash.
    ReviewErrorCode error = info.valid() ? R().outcome.launchError : ReviewErrorCode::InvalidRequest;
    // The task shares ownership of the operation, so it can complete it even if the caller has
    // dropped its pointer.
    ServicesPump::After(R().outcome.framesToAnswer, [op, error] {
        if (error == ReviewErrorCode::NoError) Log::Info("[InAppReview] Review flow shown (local stand-in)");
        op->Complete(error);
    });
    return op;
}

void LocalReviewClient::SetOutcome(const Outcome& outcome) { R().outcome = outcome; }
const LocalReviewClient::Outcome& LocalReviewClient::outcome() { return R().outcome; }
int LocalReviewClient::requestCount() { return R().requests; }
int LocalReviewClient::launchCount() { return R().launches; }
}  // namespace engine

ENGINE_RUN_STATE([] { engine::R() = engine::Record{}; })
