#pragma once
// An X display server of a test's or a bench's own (Xvfb) on a free display
// number, for running the game in a real window; the window test also reads
// back the screen the server shows and drives the mouse through it.
#include "tests/app/AppProcess.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace app_test {

// The display server's screen as the XWD file it keeps in its -fbdir folder.
struct ScreenImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline uint32_t BigEndian(const std::string& bytes, size_t field) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + field * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline std::optional<ScreenImage> ReadScreen(const std::filesystem::path& file) {
    std::string bytes = testing_support::ReadBytes(file);
    if (bytes.size() < 100) return std::nullopt;
    uint32_t headerSize = BigEndian(bytes, 0), width = BigEndian(bytes, 4), height = BigEndian(bytes, 5);
    uint32_t byteOrder = BigEndian(bytes, 7), bitsPerPixel = BigEndian(bytes, 11);
    uint32_t bytesPerLine = BigEndian(bytes, 12), colours = BigEndian(bytes, 19);
    size_t data = size_t(headerSize) + size_t(colours) * 12;
    if (bitsPerPixel != 32 || byteOrder != 0 || bytes.size() < data + size_t(bytesPerLine) * height) return std::nullopt;
    ScreenImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + data + size_t(y) * bytesPerLine + x * 4;
            image.pixels[size_t(y) * width + x] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
        }
    return image;
}

class VirtualDisplay {
public:
    // `screen` is the server's WIDTHxHEIGHTxDEPTH. With `keepScreenFile` it
    // keeps its screen as a file in `folder`, which Screen() reads; without,
    // it draws in plain memory (as a benchmark wants). Its log goes to
    // xvfb.txt in `folder`.
    VirtualDisplay(const std::filesystem::path& folder, const std::string& screen, bool keepScreenFile)
        : _folder(folder) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> args{"-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"};
        if (keepScreenFile) args.insert(args.end(), {"-fbdir", folder.string()});
        _pid = Spawn("Xvfb", args, folder / "xvfb.txt");
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) _display = ":" + number;
    }
    ~VirtualDisplay() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            Wait(_pid);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return _display; }  // empty when it did not start
    std::optional<ScreenImage> Screen() const { return ReadScreen(_folder / "Xvfb_screen0"); }

    // Runs xdotool on this display and answers what it printed.
    std::string Tool(const std::vector<std::string>& args) const {
        pid_t pid = Spawn("xdotool", args, _folder / "xdotool-err.txt", {"DISPLAY=" + _display},
                          _folder / "xdotool-out.txt");
        if (pid <= 0) return {};
        Wait(pid);
        return testing_support::ReadBytes(_folder / "xdotool-out.txt");
    }

private:
    std::filesystem::path _folder;
    pid_t _pid = -1;
    std::string _display;
};

}  // namespace app_test
