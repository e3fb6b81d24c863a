/*
 * Works in two directions: it logs the four level events as they arrive, and it logs and raises
 * three of them on request. A simulated event that gets through the lifecycle therefore leaves two
 * lines, first "Triggered Event", then "Callback Event". The two lines take their numbers from
 * different places, the saved progression and the level manager, so they can differ.
 */
#include "framework/core/LevelEventsDebugger.h"

#include "framework/core/CustomLogger.h"
#include "framework/data/DataManager.h"
#include "framework/events/LevelEvents.h"
#include "framework/level/LevelManager.h"

#include <fmt/format.h>

namespace Brackwell::Utilities::Debuggers {

using Events::LevelEvents;

void LevelEventsDebugger::Describe(engine::TypeInfo<LevelEventsDebugger>& type) {
    type.Base<engine::Behaviour>()
        .Operation("SimulateOnLevelStarted", &LevelEventsDebugger::SimulateOnLevelStarted)
        .Operation("SimulateOnLevelCompleted", &LevelEventsDebugger::SimulateOnLevelCompleted)
        .Operation("SimulateOnLevelFailed", &LevelEventsDebugger::SimulateOnLevelFailed);
}

// Singleton's Awake deactivates or disables a duplicate before it gets here, so each event is
// logged once, not once per copy.
void LevelEventsDebugger::OnEnable() {
    LevelEvents::OnStarted.Add(this, &LevelEventsDebugger::OnStarted);
    LevelEvents::OnFailed.Add(this, &LevelEventsDebugger::OnFailed);
    LevelEvents::OnCompleted.Add(this, &LevelEventsDebugger::OnCompleted);
    LevelEvents::OnEnded.Add(this, &LevelEventsDebugger::OnEnded);
}

void LevelEventsDebugger::OnDisable() {
    LevelEvents::OnStarted.Remove(this, &LevelEventsDebugger::OnStarted);
    LevelEvents::OnFailed.Remove(this, &LevelEventsDebugger::OnFailed);
    LevelEvents::OnCompleted.Remove(this, &LevelEventsDebugger::OnCompleted);
    LevelEvents::OnEnded.Remove(this, &LevelEventsDebugger::OnEnded);
}

void LevelEventsDebugger::OnStarted() { LogCallback("Started"); }
void LevelEventsDebugger::OnCompleted() { LogCallback("Completed"); }
void LevelEventsDebugger::OnFailed() { LogCallback("Failed"); }
void LevelEventsDebugger::OnEnded() { LogCallback("Ended"); }

// The count is read when the event arrives. With a count of 3, a start gives "Callback Event:
// Started Level 3".
void LevelEventsDebugger::LogCallback(const char* what) {
    using Manager::Level::LevelManager;
    LevelManager* levels = LevelManager::Instance();
    int count = levels ? levels->LevelCount() : 0;  // none only while quitting
    CustomLogger::Log(this, fmt::format("Callback Event: {} Level {}", what, count));
}

int LevelEventsDebugger::SavedLevelCount() {
    using Manager::Data::DataManager;
    // Instance() creates the DataManager if none exists, and its wake-up loads the saved
    // progression, so even the first simulated event has a number to show. Null comes only while
    // quitting and gives 0.
    DataManager* data = DataManager::Instance();
    return data ? data->Progress()._levelCount : 0;
}

void LevelEventsDebugger::SimulateOnLevelStarted() {
    // Logged before the event is raised, so this line stands above whatever the listeners log in
    // response.
    CustomLogger::Log(this, fmt::format("Triggered Event: Level Started {}", SavedLevelCount()));
    LevelEvents::Started();
}

void LevelEventsDebugger::SimulateOnLevelCompleted() {
    CustomLogger::Log(this, fmt::format("Triggered Event: Level Completed {}", SavedLevelCount()));
    LevelEvents::Completed();
}

void LevelEventsDebugger::SimulateOnLevelFailed() {
    CustomLogger::Log(this, fmt::format("Triggered Event: Level Failed {}", SavedLevelCount()));
    LevelEvents::Failed();
}

}  // namespace Brackwell::Utilities::Debuggers

ENGINE_COMPONENT(Brackwell::Utilities::Debuggers::LevelEventsDebugger)
