#pragma once
#include "engine/scene/FieldTraits.h"
#include "framework/core/Singleton.h"

#include <string>

namespace Brackwell::Analytics {

// The analytics service: its record of a level and the progression events
// the publisher hears. It keeps no state; the level manager reports through
// TandrelEventHandler itself.
class AnalyticsManager : public Utilities::Singleton<AnalyticsManager> {
public:
    struct LevelInfo {
        std::string LevelName;
        float LevelNumber = 0.0f;
        std::string SceneName;
        bool operator==(const LevelInfo&) const = default;
    };

    enum class AnalyticsProgressionEvent { Started = 0, Completed = 1, Failed = 2 };

    static void LevelStarted(const LevelInfo& levelInfo);
    static void LevelCompleted(const LevelInfo& levelInfo);
    static void LevelFailed(const LevelInfo& levelInfo);
};

}  // namespace Brackwell::Analytics

template <>
struct engine::EnumNames<Brackwell::Analytics::AnalyticsManager::AnalyticsProgressionEvent> {
    static constexpr std::array<const char*, 3> names{"Started", "Completed", "Failed"};
};
