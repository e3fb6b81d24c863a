// Frames per second of the game in a real window at 720x1280, drawn in
// software (llvmpipe) on a virtual X display, beside the same frames drawn
// off-screen by the same executable. A run's start-up is taken out by
// running each side twice, for a few frames and for many, and keeping the
// difference. Needs Xvfb (scripts/setup.sh installs it); without it the
// program says so and measures nothing.
#include "bench/support/InTurns.h"
#include "tests/app/AppProcess.h"
#include "tests/app/VirtualDisplay.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using app_test::Spawn;
using app_test::Wait;

namespace {

constexpr int kFew = 5;
constexpr int kMany = 245;
const char* const kScene = "Shop_01";

// Seconds of one run of `frames` frames, in the window (`display` set) or
// off-screen; negative when the game did not exit 0.
double Run(const std::filesystem::path& folder, const std::string& display, int frames) {
    std::vector<std::string> args{"--frames", std::to_string(frames), "--scene", kScene, "--seed", "1",
                                  "--save-dir", (folder / "save").string()};
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"};
    if (display.empty()) {
        // Headless runs draw only when asked for a picture of the last frame.
        args.insert(args.end(), {"--headless", "--screenshot", (folder / "last.png").string()});
        env.push_back("SDL_VIDEODRIVER=offscreen");
    } else {
        env.insert(env.end(), {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"});
    }
    double seconds = -1.0;
    int status = 0;
    seconds = bench::Seconds([&] {
        const pid_t pid = Spawn(CARGOSHOP_EXE, args, folder / "game.txt", env);
        status = pid > 0 ? Wait(pid) : -1;
    });
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

// Seconds a frame takes, start-up taken out.
double Frame(const std::filesystem::path& folder, const std::string& display, bool& ok) {
    const double few = Run(folder, display, kFew), many = Run(folder, display, kMany);
    ok = ok && few > 0.0 && many > 0.0;
    return std::max(many - few, 1e-6) / (kMany - kFew);
}

}  // namespace

int main() {
    testing_support::TempFolder folder;
    if (!app_test::OnPath("Xvfb")) {
        std::printf("needs Xvfb (scripts/setup.sh installs it): nothing measured\n");
        return 0;
    }
    // As big as a phone held upright.
    app_test::VirtualDisplay display(folder.path(), "720x1280x24", false);
    if (display.name().empty()) {
        std::printf("Xvfb did not start: nothing measured\n");
        return 0;
    }
    bool ok = true;
    const bench::Comparison c = bench::InTurns(
        3, [&] { return Frame(folder.path(), display.name(), ok); }, [&] { return Frame(folder.path(), {}, ok); });
    if (!ok) std::printf("the game failed in some runs: the figures below are not its frames\n");
    std::printf("%s at 720x1280 in software: %.1f fps in a window on Xvfb, %.1f fps off-screen\n", kScene,
                1.0 / c.subject, 1.0 / c.yardstick);
    bench::PrintRatio(std::string(kScene) + " frame (best of 3, in turns, start-up taken out)", "in a window",
                      "off-screen", c);
    return 0;
}
