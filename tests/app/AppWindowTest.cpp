// The game in a real window, on a virtual X display: its frames reach the
// window (read back from the display server's own screen, not from an
// off-screen buffer) and mouse events delivered through the window system
// reach the canvas and move the joystick.
#include "tests/app/AppProcess.h"
#include "tests/app/VirtualDisplay.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using app_test::OnPath;
using app_test::ScreenImage;
using app_test::Spawn;
using app_test::VirtualDisplay;
using app_test::Wait;
using app_test::WaitForText;
using testing_support::ReadBytes;
using testing_support::TempFolder;

// Pixels of the square of side 2r+1 around (cx, cy) that differ between the
// two images by more than a little noise.
int ChangedPixels(const ScreenImage& a, const ScreenImage& b, int cx, int cy, int r) {
    int changed = 0;
    for (int y = std::max(0, cy - r); y <= std::min(a.height - 1, cy + r); ++y)
        for (int x = std::max(0, cx - r); x <= std::min(a.width - 1, cx + r); ++x) {
            uint32_t p = a.At(x, y), q = b.At(x, y);
            int d = 0;
            for (int shift = 0; shift <= 16; shift += 8)
                d += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
            if (d > 24) ++changed;
        }
    return changed;
}

int DistinctColours(const ScreenImage& image, int x0, int y0, int w, int h) {
    std::vector<uint32_t> seen;
    for (int y = y0; y < y0 + h; y += 7)
        for (int x = x0; x < x0 + w; x += 7) {
            uint32_t p = image.At(x, y);
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        }
    return static_cast<int>(seen.size());
}

TEST(AppWindow, FramesReachTheWindowAndTheMouseMovesTheJoystick) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs both)";
    TempFolder folder;
    VirtualDisplay display(folder.path(), "800x1400x24", true);
    ASSERT_FALSE(display.name().empty()) << ReadBytes(folder / "xvfb.txt");

    // Real time, as a player runs it; ended by SIGTERM through the quit path.
    pid_t game = Spawn(CARGOSHOP_EXE, {"--scene", "Level_Bucket_01", "--save-dir", (folder / "save").string()},
                       folder / "game.txt",
                       {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                        "LIBGL_ALWAYS_SOFTWARE=1"});
    ASSERT_GT(game, 0);
    struct Stop {
        pid_t pid;
        ~Stop() {
            if (pid > 0) {
                kill(pid, SIGTERM);
                Wait(pid);
            }
        }
    } stop{game};

    ASSERT_TRUE(WaitForText(folder / "game.txt", "[LevelEvents]", std::chrono::seconds(90)))
        << ReadBytes(folder / "game.txt");
    std::string window = display.Tool({"search", "--sync", "--onlyvisible", "--name", "CargoShop"});
    ASSERT_FALSE(window.empty()) << "no window named CargoShop";
    window = window.substr(0, window.find('\n'));
    // "X=.. Y=.. WIDTH=.. HEIGHT=.." lines.
    std::istringstream geometry(display.Tool({"getwindowgeometry", "--shell", window}));
    int wx = -1, wy = -1, ww = 0, wh = 0;
    for (std::string line; std::getline(geometry, line);) {
        auto value = [&](const char* key) { return std::atoi(line.c_str() + std::string(key).size()); };
        if (line.rfind("X=", 0) == 0) wx = value("X=");
        if (line.rfind("Y=", 0) == 0) wy = value("Y=");
        if (line.rfind("WIDTH=", 0) == 0) ww = value("WIDTH=");
        if (line.rfind("HEIGHT=", 0) == 0) wh = value("HEIGHT=");
    }
    ASSERT_EQ(ww, 720) << "the window opens at the game's phone-sized frame";
    ASSERT_EQ(wh, 1280);

    // The joystick sits at (190, 230) from the bottom left of the frame.
    const int sx = wx + 190, sy = wy + wh - 230;
    const int regionX = sx + 35, regionR = 90;
    // Reads the screen the server shows until `ready` holds for it; a loaded
    // machine may draw a frame a second, so this waits rather than sleeps.
    auto screenWhen = [&](auto ready, std::chrono::seconds limit) -> std::optional<ScreenImage> {
        auto end = std::chrono::steady_clock::now() + limit;
        std::optional<ScreenImage> last;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::optional<ScreenImage> now = display.Screen();
            if (now && last && ready(*last, *now)) return now;
            last = now;
        }
        return std::nullopt;
    };

    // A drawn frame, settled where the joystick is.
    auto before = screenWhen(
        [&](const ScreenImage& previous, const ScreenImage& now) {
            return DistinctColours(now, wx, wy, ww, wh) > 8 && ChangedPixels(previous, now, regionX, sy, regionR) < 50;
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(before.has_value()) << "the window never showed a settled, drawn frame";

    // Hold the joystick and drag to the right through the window system.
    display.Tool({"mousemove", std::to_string(sx), std::to_string(sy), "mousedown", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    display.Tool({"mousemove", std::to_string(sx + 70), std::to_string(sy)});
    auto held = screenWhen(
        [&](const ScreenImage&, const ScreenImage& now) {
            return ChangedPixels(*before, now, regionX, sy, regionR) > 200;
        },
        std::chrono::seconds(30));
    display.Tool({"mouseup", "1"});
    EXPECT_TRUE(held.has_value()) << "the held and dragged joystick never showed on screen where the mouse is";

    kill(game, SIGTERM);
    int status = Wait(game);
    stop.pid = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    std::string log = ReadBytes(folder / "game.txt");
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
}

}  // namespace
