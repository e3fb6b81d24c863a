/*
 * Starts the store's review flow when a level is completed and its number matches the developer
 * settings. Start takes the level number from the saved progress, the completion event calls Show,
 * and Show either logs why it declines or starts the RequestReview routine, which waits for the
 * store in two steps.
 */
#include "framework/publisher/InAppReviewHandler.h"

#include "engine/scene/FieldTraits.h"
#include "engine/services/InAppReview.h"
#include "framework/core/CustomLogger.h"
#include "framework/data/DataManager.h"
#include "framework/events/LevelEvents.h"

#include <fmt/format.h>

namespace Utilities {

using Brackwell::Events::LevelEvents;
using Brackwell::Utilities::Debuggers::CustomLogger;

void InAppReviewHandler::Describe(engine::TypeInfo<InAppReviewHandler>& type) {
    type.Base<engine::Behaviour>().Field("devSettings", &InAppReviewHandler::devSettings).Operation("Show", &InAppReviewHandler::Show);
}

void InAppReviewHandler::OnEnable() { LevelEvents::OnCompleted.Add(this, &InAppReviewHandler::Show); }

void InAppReviewHandler::OnDisable() { LevelEvents::OnCompleted.Remove(this, &InAppReviewHandler::Show); }

void InAppReviewHandler::Start() {
    // Read once, before completion, because LevelManager saves the next number on the same event.
    // A handler started in level 5 still compares 5 when 6 has already been saved, whichever
    // listener runs first.
    _currentLevel = Brackwell::Manager::Data::DataManager::Instance()->Progress().LevelCount();
}

void InAppReviewHandler::Show() {
    if (!devSettings) {
        CustomLogger::LogWarning(this, "No DeveloperSettings assigned: no in-app review is asked for");
        return;
    }
    // Tested here and not in the subscription, so a direct call to Show obeys the same level rule.
    if (_currentLevel != devSettings->inAppReviewLevel) {
        CustomLogger::Log(this, fmt::format("Cannot show In-app review in Level {}. Requires Level {}", _currentLevel,
                                            devSettings->inAppReviewLevel));
        return;
    }
    CustomLogger::Log(this, fmt::format("Showing In-app review in Level {}", _currentLevel));
    StartRoutine(RequestReview());
}

engine::Routine InAppReviewHandler::RequestReview() {
    // The client lives in the routine's frame for as long as the flow runs.
    std::unique_ptr<engine::ReviewClient> client = engine::InAppReview::CreateClient();
    engine::ReviewOperationPtr request = client->RequestReviewFlow();
    CustomLogger::Log(this, "Requesting app review...");
    co_await *request;
    // The launch needs the info from a request that succeeded, so an error ends the flow here. It
    // is logged and not retried.
    if (request->error() != engine::ReviewErrorCode::NoError) {
        CustomLogger::Log(this, engine::ReviewErrorName(request->error()));
        co_return;
    }
    engine::ReviewOperationPtr launch = client->LaunchReviewFlow(request->info());
    co_await *launch;
    if (launch->error() != engine::ReviewErrorCode::NoError) CustomLogger::Log(this, engine::ReviewErrorName(launch->error()));
}

}  // namespace Utilities

ENGINE_COMPONENT(Utilities::InAppReviewHandler)
