#pragma once
#include <filesystem>
#include <string_view>

namespace fuzz {

// A content folder of its own for the run, with a project.json naming the
// scene "Fuzz"; targets write the input where the game would read it.
class FuzzContent {
public:
    FuzzContent();
    ~FuzzContent();
    const std::filesystem::path& root() const { return _root; }
    void Write(const std::string& relative, std::string_view bytes) const;

private:
    std::filesystem::path _root;
};

// The one folder of this process (made on first use, removed at exit).
const FuzzContent& Content();

}  // namespace fuzz
