/*
 * Gives a test a folder of its own on disk and reads or writes whole files as raw bytes. The
 * folder lives exactly as long as its TempFolder object, so paths taken from it are of no use
 * after that.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// A fresh folder per test, removed afterwards. Tests run as separate
// processes in parallel, so the name must be unique.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cargoshop-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        // mkdtemp writes the unique name over the X's in place, so it needs a writable buffer
        // ending in a null.
        buffer.push_back('\0');
        _path = mkdtemp(buffer.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which would end the process
        // from inside a destructor.
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace testing_support
