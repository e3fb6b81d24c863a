// The game's cold start: the executable from its start to the first drawn
// frame of the first scene (written out as a picture, so the frame is really
// drawn), beside the same executable exiting right after parsing its options.
// Each start is a new process; the two kinds run in turns.
#include "bench/support/InTurns.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Frames the first scene needs to load and be drawn once (an asynchronous
// load activates in the frame after it was asked for).
constexpr int kFramesToFirstDraw = 2;

std::filesystem::path Scratch() {
    static std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "coldstart-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        return std::filesystem::path(mkdtemp(buffer.data()));
    }();
    return folder;
}

// Runs the game with `args`, its output thrown away; false unless it exits 0.
bool Run(const std::vector<std::string>& args) {
    std::vector<std::string> all{GAME_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool FirstFrame() {
    return Run({"--headless", "--frames", std::to_string(kFramesToFirstDraw), "--seed", "1", "--save-dir",
                (Scratch() / "save").string(), "--screenshot", (Scratch() / "first.png").string()});
}
bool OptionsOnly() { return Run({"--help"}); }

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state)
        if (!FirstFrame()) state.SkipWithError("the game did not run to its first frame");
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ExitAfterOptions(benchmark::State& state) {
    for (auto _ : state)
        if (!OptionsOnly()) state.SkipWithError("the game did not exit after its options");
}
BENCHMARK(BM_ExitAfterOptions)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool ok = true;
    auto c = bench::InTurns(
        8, [&] { return bench::Seconds([&] { ok = FirstFrame() && ok; }); },
        [&] { return bench::Seconds([&] { ok = OptionsOnly() && ok; }); });
    std::filesystem::remove_all(Scratch());
    if (!ok) std::printf("the game failed to start in some runs: the figures below are not a cold start\n");
    bench::PrintRatio("cold start (best of 8, in turns)", "to the first drawn frame", "exit after the options", c);
    return 0;
}
