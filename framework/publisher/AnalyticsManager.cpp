/*
 * Forwards level reports to TandrelEventHandler, each function adding only its own event value.
 * They are static, so a caller needs no instance, and the level info goes through unchanged and
 * unchecked.
 */
#include "framework/publisher/AnalyticsManager.h"

#include "framework/publisher/TandrelEventHandler.h"

namespace Brackwell::Analytics {

void AnalyticsManager::LevelStarted(const LevelInfo& levelInfo) {
    TandrelEventHandler::LogLevelEvent(AnalyticsProgressionEvent::Started, levelInfo);
}

void AnalyticsManager::LevelCompleted(const LevelInfo& levelInfo) {
    TandrelEventHandler::LogLevelEvent(AnalyticsProgressionEvent::Completed, levelInfo);
}

void AnalyticsManager::LevelFailed(const LevelInfo& levelInfo) {
    TandrelEventHandler::LogLevelEvent(AnalyticsProgressionEvent::Failed, levelInfo);
}

}  // namespace Brackwell::Analytics

ENGINE_COMPONENT(Brackwell::Analytics::AnalyticsManager)
