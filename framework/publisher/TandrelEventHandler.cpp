/*
 * Translates a progression event into the matching publisher SDK call, then logs it. The SDK is
 * notified first and the log line comes after the switch, so a line in the log means the
 * notification call has returned.
 */
#include "framework/publisher/TandrelEventHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/services/PublisherSdk.h"

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>

namespace Brackwell::Analytics {

using Event = AnalyticsManager::AnalyticsProgressionEvent;

void TandrelEventHandler::LogLevelEvent(Event event, const AnalyticsManager::LevelInfo& levelInfo) {
    // The SDK counts levels in whole numbers: the fraction is cut off.
    auto levelNumber = static_cast<int64_t>(levelInfo.LevelNumber);
    engine::PublisherSdk& sdk = engine::PublisherSdk::Get();
    switch (event) {
        case Event::Failed: sdk.NotifyLevelFailed(levelNumber); break;
        case Event::Completed: sdk.NotifyLevelCompleted(levelNumber); break;
        case Event::Started: sdk.NotifyLevelStarted(levelNumber); break;
        // Reached only by a value cast from outside the enumeration, which an enum class does not
        // prevent.
        default:
            throw std::out_of_range(fmt::format("event: {} is not a progression event", static_cast<int>(event)));
    }
    engine::Log::Info(fmt::format("[TandrelEventHandler] {}, Level:{}, {}", engine::EnumToString(event),
                                  engine::FormatFloat(levelInfo.LevelNumber), levelInfo.LevelName));
}

}  // namespace Brackwell::Analytics
