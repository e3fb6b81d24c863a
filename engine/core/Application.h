#pragma once
#include "engine/core/Event.h"

#include <string>

namespace engine {

// Process-wide facts about the running game.
class Application {
public:
    static const std::string& productName();
    static void SetProductName(std::string name);
    static const std::string& version();
    static void SetVersion(std::string version);
    // True while a World runs the game (tests may switch it off).
    static bool isPlaying();
    static void SetIsPlaying(bool playing);
    static bool isEditor() { return false; }
    static bool isDebugBuild();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1: as fast as the display allows
    // Set once quitting began, so services do not create objects during teardown.
    static bool isQuitting();
    static void Quit();
    static bool quitRequested();
    // Pause (true) and resume (false) of the application, and quitting. The
    // World forwards both to behaviours as well.
    static Event<bool>& onPause();
    static Event<>& onQuit();
    static void NotifyPause(bool paused);
    static void NotifyQuit();
};

// Size of the game's screen in pixels; set by the display.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();  // 0 when unknown
    static void Set(int width, int height, float dpi);
};

}  // namespace engine
