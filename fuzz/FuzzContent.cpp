/*
 * Sets up one temporary content folder per process and silences the log for the run. The
 * constructor makes the subfolders before anything is written, since Write opens files but creates
 * no folders.
 */
#include "fuzz/FuzzContent.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz {

FuzzContent::FuzzContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cargoshop-fuzz-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp fills in the X characters in place, so it needs a writable, null-terminated buffer.
    _root = mkdtemp(buffer.data());
    for (const char* folder : {"scenes", "templates", "Settings"}) std::filesystem::create_directories(_root / folder);
    Write("project.json", R"({"scenes": ["Fuzz"], "layers": {"8": "Cargo"}})");
    // Thousands of warnings a second help nobody: the fuzzer looks for crashes.
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

FuzzContent::~FuzzContent() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_root, ec);
}

void FuzzContent::Write(const std::string& relative, std::string_view bytes) const {
    std::ofstream out(_root / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const FuzzContent& Content() {
    static FuzzContent content;
    return content;
}

}  // namespace fuzz
