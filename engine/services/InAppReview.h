#pragma once
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Why a review request or launch failed; NoError when it did not.
enum class ReviewErrorCode { NoError, NetworkError, ServiceUnavailable, StoreNotFound, InvalidRequest, InternalError };

// The member's name, for log lines ("NetworkError").
const char* ReviewErrorName(ReviewErrorCode code);

// What a successful request hands to the launch.
struct ReviewInfo {
    std::string token;
    bool valid() const { return !token.empty(); }
};

// A request or a launch of the store's review flow, finished on a later
// frame. Routines can co_await it.
class ReviewOperation {
public:
    bool isDone() const { return _done; }
    ReviewErrorCode error() const { return _error; }
    bool failed() const { return _done && _error != ReviewErrorCode::NoError; }
    // The request's result (empty for a launch or a failed request).
    const ReviewInfo& info() const { return _info; }

    // For implementations: the answer arrived. Only the first call counts.
    void Complete(ReviewErrorCode error, ReviewInfo info = {});

    WaitSpec ToSpec() const;

    static std::shared_ptr<ReviewOperation> Create();

private:
    bool _done = false;
    ReviewErrorCode _error = ReviewErrorCode::NoError;
    ReviewInfo _info;
    std::weak_ptr<ReviewOperation> _self;
};

using ReviewOperationPtr = std::shared_ptr<ReviewOperation>;

// The platform's in-app review flow: request a flow, then launch it with what
// the request gave. A real store implements this interface.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual ReviewOperationPtr RequestReviewFlow() = 0;
    virtual ReviewOperationPtr LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// Makes review clients: the installed factory's, else the local stand-in.
class InAppReview {
public:
    using Factory = std::function<std::unique_ptr<ReviewClient>()>;
    static std::unique_ptr<ReviewClient> CreateClient();
    static void SetClientFactory(Factory factory);  // empty: the local stand-in again
};

}  // namespace engine
