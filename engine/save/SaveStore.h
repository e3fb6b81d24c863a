#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's key-value save store: one SQLite file, records kept as JSON text
// under their keys so a person can read them with the sqlite3 shell.
//
// - Every Save is its own transaction and is on disk when it returns
//   (WAL journal, synchronous=FULL).
// - Keys only ever travel as bound parameters.
// - Opening checks the file (quick_check, the table, every record parses). A
//   file that cannot be read is moved aside next to itself with a timestamp,
//   never deleted, and the store starts empty with a warning naming the file.
//   A record that does not parse is set aside on its own (see SetAside).
// - When the folder cannot be written at all the store keeps records in
//   memory for this run and says so once: the game goes on either way.
class SaveStore {
public:
    static constexpr const char* kFileName = "save.sqlite3";
    static constexpr const char* kFolderName = "CargoShop";
    // As a folder (CARGOSHOP_SAVE_DIR) or a file: keep records in memory only.
    static constexpr const char* kInMemory = ":memory:";

    // The folder of the shared store. Empty means the default: the user's data
    // folder ($XDG_DATA_HOME, else ~/.local/share) plus "CargoShop". Setting it
    // closes the shared store so the next use opens the file in the new folder.
    static void SetSaveDirectory(const std::filesystem::path& folder);
    static std::filesystem::path SaveDirectory();
    static std::filesystem::path DefaultDirectory();

    // The store the game uses, opened in SaveDirectory() on first use.
    static SaveStore& Get();
    // Closes the shared store (the next Get() opens the file again).
    static void CloseShared();

    // Opens (creating it and its folder when needed) the store at `file`.
    explicit SaveStore(std::filesystem::path file);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Stores `jsonText` under `key`, replacing any value there. Refuses text
    // that is not JSON. Returns true once the record is durable.
    bool Save(std::string_view key, std::string_view jsonText);
    // The JSON text under `key`, or nothing when the key is absent.
    std::optional<std::string> Load(std::string_view key);
    bool Exists(std::string_view key);
    // Removes `key`; true when there was a record to remove.
    bool Delete(std::string_view key);
    // Moves one record out of the way (into the table "unreadable", with the
    // reason and the time) so that a record its owner cannot read is kept for
    // a person to look at while the game goes on from its default.
    bool SetAside(std::string_view key, std::string_view reason);
    std::vector<std::string> Keys();

    const std::filesystem::path& file() const { return _file; }
    // False when the store fell back to memory for this run.
    bool persistent() const { return _persistent; }
    // Where an unreadable file was moved at open; empty when it was not.
    const std::filesystem::path& movedAsideTo() const { return _movedAsideTo; }
    // How durable a save is, read back from the open connection: "<journal>
    // <synchronous>", "wal 2" (2 is FULL) when all is well; empty when the
    // store has no database.
    std::string Durability() const;

private:
    enum class OpenResult { Ok, Damaged, Failed };

    // Records that do not parse are listed in `unparsable`, not counted as
    // damage: the constructor sets them aside one by one.
    OpenResult OpenAndCheck(std::string& reason, std::vector<std::string>& unparsable);
    bool Prepare();
    void CloseDatabase();
    bool MoveAside(std::string& error);
    void OpenInMemory();
    bool Exec(const char* sql);
    std::string ErrorText() const;

    std::filesystem::path _file;
    std::filesystem::path _movedAsideTo;
    bool _persistent = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _save = nullptr;
    sqlite3_stmt* _load = nullptr;
    sqlite3_stmt* _exists = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

}  // namespace engine
