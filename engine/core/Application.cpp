/*
 * Keeps the application and screen values in one shared state object that the static accessors
 * read and write. Quitting takes two steps: Quit only records a request for quitRequested to
 * report, while NotifyQuit marks the game as quitting and announces it. Both notifications raise
 * their event first, then broadcast to the current World if there is one. StartAfresh resets the
 * run flags and frame rate but keeps the names, screen values and event subscribers.
 */
#include "engine/core/Application.h"

#include "engine/core/RunState.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct AppState {
    std::string productName = "CargoShop";
    std::string version = CARGOSHOP_VERSION;
    bool isPlaying = true;
    int targetFrameRate = -1;
    bool quitting = false;
    bool quitRequested = false;
    Event<bool> onPause;
    Event<> onQuit;
    int screenWidth = 720;
    int screenHeight = 1280;
    float dpi = 0.0f;
};

// Built on first use, so static initialisers in other source files can call the accessors before
// main.
AppState& State() {
    static AppState s;
    return s;
}

}  // namespace

const std::string& Application::productName() { return State().productName; }
void Application::SetProductName(std::string name) { State().productName = std::move(name); }
const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
bool Application::isPlaying() { return State().isPlaying; }
void Application::SetIsPlaying(bool playing) { State().isPlaying = playing; }
bool Application::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::isQuitting() { return State().quitting; }
void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }
Event<bool>& Application::onPause() { return State().onPause; }
Event<>& Application::onQuit() { return State().onQuit; }

void Application::NotifyPause(bool paused) {
    State().onPause.Raise(paused);
    if (World::HasCurrent()) World::Current().BroadcastApplicationPause(paused);
}

void Application::NotifyQuit() {
    // A repeated call does nothing until StartAfresh clears the flag, so handlers are not told
    // twice.
    if (State().quitting) return;
    // Set before the event is raised, so handlers already see isQuitting() as true and a nested
    // NotifyQuit returns at once.
    State().quitting = true;
    State().onQuit.Raise();
    if (World::HasCurrent()) World::Current().BroadcastApplicationQuit();
}

namespace {
// A new game plays, has not been asked to quit and runs at the display's rate.
void StartAfresh() {
    State().quitting = false;
    State().quitRequested = false;
    State().isPlaying = true;
    State().targetFrameRate = -1;
}
}  // namespace

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }
float Screen::dpi() { return State().dpi; }
void Screen::Set(int width, int height, float dpi) {
    State().screenWidth = width;
    State().screenHeight = height;
    State().dpi = dpi;
}

}  // namespace engine

ENGINE_RUN_STATE(engine::StartAfresh)
