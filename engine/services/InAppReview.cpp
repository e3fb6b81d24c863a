/*
 * Creates review clients and holds the outcome of a review request. CreateClient prefers the
 * installed factory and falls back to LocalReviewClient; a ReviewOperation is finished once by
 * Complete and can be waited on through ToSpec.
 */
#include "engine/services/InAppReview.h"

#include "engine/services/LocalReviewClient.h"

namespace engine {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::NetworkError: return "NetworkError";
        case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
        case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
        case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
        case ReviewErrorCode::InternalError: return "InternalError";
    }
    return "InternalError";
}

// The first result stands and later calls are ignored. The info is kept only when there was no
// error.
void ReviewOperation::Complete(ReviewErrorCode error, ReviewInfo info) {
    if (_done) return;
    _done = true;
    _error = error;
    _info = error == ReviewErrorCode::NoError ? std::move(info) : ReviewInfo{};
}

WaitSpec ReviewOperation::ToSpec() const {
    // The waiting routine keeps the operation alive until it resumes.
    auto keep = _self.lock();
    const ReviewOperation* self = this;
    return {WaitSpec::Kind::Condition, 0.0, [self, keep] { return self->isDone(); }};
}

// Sets _self, which ToSpec needs to keep the operation alive.
ReviewOperationPtr ReviewOperation::Create() {
    auto op = std::make_shared<ReviewOperation>();
    op->_self = op;
    return op;
}

namespace {
InAppReview::Factory& InstalledFactory() {
    static InAppReview::Factory factory;
    return factory;
}
}  // namespace

// An empty factory, or one that returns null, leads to the local client.
std::unique_ptr<ReviewClient> InAppReview::CreateClient() {
    if (auto& factory = InstalledFactory()) {
        if (auto client = factory()) return client;
    }
    return std::make_unique<LocalReviewClient>();
}

void InAppReview::SetClientFactory(Factory factory) { InstalledFactory() = std::move(factory); }

}  // namespace engine
