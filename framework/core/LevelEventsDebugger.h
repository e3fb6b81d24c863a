#pragma once
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Singleton.h"

namespace Brackwell::Utilities::Debuggers {

// A tester's service: logs every level lifecycle event it hears with the
// level number, and raises Started, Completed or Failed on request (bound to
// debug buttons). What it raises still goes through the lifecycle's guards,
// so a Completed before any Started is logged and then goes nowhere.
class LevelEventsDebugger : public Singleton<LevelEventsDebugger> {
public:
    void SimulateOnLevelStarted();
    void SimulateOnLevelCompleted();
    void SimulateOnLevelFailed();

    static engine::Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static engine::Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static engine::Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }

    static void Describe(engine::TypeInfo<LevelEventsDebugger>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStarted();
    void OnCompleted();
    void OnFailed();
    void OnEnded();
    void LogCallback(const char* what);
    // The saved level number, which is what a simulated event belongs to.
    static int SavedLevelCount();
};

}  // namespace Brackwell::Utilities::Debuggers
