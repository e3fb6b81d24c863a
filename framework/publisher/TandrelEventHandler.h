#pragma once
#include "framework/publisher/AnalyticsManager.h"

namespace Brackwell::Analytics {

// Passes level progression to the publisher's SDK and writes one line of it
// to the engine's log.
class TandrelEventHandler {
public:
    TandrelEventHandler() = delete;

    // Throws std::out_of_range naming "event" for a value outside the
    // enumeration; nothing is notified or logged then.
    static void LogLevelEvent(AnalyticsManager::AnalyticsProgressionEvent event,
                              const AnalyticsManager::LevelInfo& levelInfo);
};

}  // namespace Brackwell::Analytics
