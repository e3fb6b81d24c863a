/*
 * Opens an SQLite file, checks it, and serves keyed JSON records through four statements prepared
 * once at open. The constructor decides where records live: in the file, in a fresh file after a
 * damaged one was moved aside, or in memory when neither works. Opening reads and checks first and
 * only then sets the journal and creates tables, so a file found bad by those checks can be moved
 * away with its journals. The shared store is built on the first Get() and lives until
 * CloseShared() or a change of folder. Operations report failure through their return values, and
 * a statement that could not be prepared stays null and turns its operation into a failure.
 */
#include "engine/save/SaveStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <set>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

// A static inside a function is built on first call, so it is ready even for code that runs during
// static initialization.
fs::path& ConfiguredDirectory() {
    static fs::path folder;
    return folder;
}

std::unique_ptr<SaveStore>& SharedStore() {
    static std::unique_ptr<SaveStore> store;
    return store;
}

// A statement that finalizes itself; only for the one-off statements of open.
class Query {
public:
    // On failure SQLite leaves the statement null, so callers check prepareCode() before stepping;
    // finalizing null does nothing.
    Query(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~Query() { sqlite3_finalize(_stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    int prepareCode() const { return _rc; }
    sqlite3_stmt* get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc;
};

// Damage means the file itself is bad; anything else (no space, no
// permission, locked) is a reason not to touch it.
bool IsDamage(int code) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff = 11, SQLITE_CORRUPT. This works whether or not extended codes are switched on yet.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The text is asked for before its length, since fetching it may convert the value and change the
// byte count. NULL becomes an empty string.
std::string Text(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not
// outlive the call, and the explicit length is needed because a view has no terminating zero.
void BindKey(sqlite3_stmt* stmt, int index, std::string_view key) {
    sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Resets a cached statement whatever way the caller leaves.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        // A SELECT left on a row would keep its read transaction open. Reset does not drop bound
        // values, so they are cleared separately.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// The stamp has a fixed width of 16 characters, so names built from it sort by time, and it has no
// colons or spaces to trouble a file name.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

bool Present(const fs::path& p) {
    std::error_code ec;
    // Looks at the link itself, so a symbolic link to nothing still counts as a name that is
    // taken.
    return fs::exists(fs::symlink_status(p, ec));
}

// Appends to the file name without a separator: "save.sqlite3" and "-wal" give "save.sqlite3-wal",
// where operator/ would name a child.
fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Run at every open, hence IF NOT EXISTS. `unreadable` has no primary key, so the same key can be
// set aside more than once.
const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS unreadable (key TEXT NOT NULL, value TEXT, reason TEXT NOT NULL,"
    " set_aside_at TEXT NOT NULL);";

}  // namespace

// Destroys the shared store, so references from earlier Get() calls must not be used afterwards.
void SaveStore::SetSaveDirectory(const fs::path& folder) {
    ConfiguredDirectory() = folder;
    CloseShared();
}

// A folder set in code wins over the environment variable, which wins over the default. An empty
// variable counts as unset.
fs::path SaveStore::SaveDirectory() {
    if (!ConfiguredDirectory().empty()) return ConfiguredDirectory();
    // Test runs and tools point the game elsewhere without a command line;
    // ":memory:" keeps every record in memory.
    if (const char* env = std::getenv("CARGOSHOP_SAVE_DIR"); env && *env) return fs::path(env);
    return DefaultDirectory();
}

fs::path SaveStore::DefaultDirectory() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / kFolderName;
    // Without HOME the user's entry in the password database is asked, and the current folder is
    // the last resort. `pw_dir` points into storage a later getpwuid call may overwrite, so it is
    // used at once.
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / kFolderName;
    return fs::current_path() / kFolderName;
}

SaveStore& SaveStore::Get() {
    auto& store = SharedStore();
    if (!store) {
        fs::path folder = SaveDirectory();
        // ":memory:" is passed on as it stands; with the file name appended it would become an
        // ordinary folder of that name on disk.
        store = std::make_unique<SaveStore>(folder == kInMemory ? fs::path(kInMemory) : folder / kFileName);
    }
    return *store;
}

void SaveStore::CloseShared() { SharedStore().reset(); }

// Leaves the store on the file with `_persistent` true, or on a memory database with a logged
// reason. Damage gets one retry on a new file; other failures leave the file where it is.
SaveStore::SaveStore(fs::path file) : _file(std::move(file)) {
    if (_file == kInMemory) {
        OpenInMemory();
        return;
    }
    std::error_code ec;
    // A folder that already exists is no error. A bare file name has no parent and opens in the
    // current folder.
    if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), ec);
    if (ec) {
        Log::Error(fmt::format("Save folder '{}' cannot be created ({}): progress is kept in memory for this run only.",
                               _file.parent_path().string(), ec.message()));
        OpenInMemory();
        return;
    }

    std::string reason;
    std::vector<std::string> unparsable;
    OpenResult result = OpenAndCheck(reason, unparsable);
    if (result == OpenResult::Damaged) {
        // The connection must let go of the files before they are renamed.
        CloseDatabase();
        std::string moveError;
        if (!MoveAside(moveError)) {
            Log::Error(fmt::format("Save file '{}' could not be read ({}) and could not be moved aside ({}): it is left "
                                   "untouched and progress is kept in memory for this run only.",
                                   _file.string(), reason, moveError));
            OpenInMemory();
            return;
        }
        Log::Warning(fmt::format("Save file '{}' could not be read ({}): moved it to '{}' and starting from defaults.",
                                 _file.string(), reason, _movedAsideTo.string()));
        // The first pass may have listed keys before it met the damage. They belong to the file
        // just moved away, not to the new one.
        unparsable.clear();
        result = OpenAndCheck(reason, unparsable);
    }
    // Also catches a second Damaged result, so the move is not repeated.
    if (result != OpenResult::Ok) {
        CloseDatabase();
        Log::Error(fmt::format("Save file '{}' cannot be opened ({}): progress is kept in memory for this run only.",
                               _file.string(), reason));
        OpenInMemory();
        return;
    }
    _persistent = true;
    // One bad record costs that record only: the rest of the progress stays.
    for (const std::string& key : unparsable) {
        // Done only now, when the scan of `records` is over and the store is open for writing.
        bool kept = SetAside(key, "it does not parse as JSON");
        Log::Warning(fmt::format("Saved record '{}' in '{}' does not parse as JSON; {} and the default is used.", key,
                                 _file.string(),
                                 kept ? "it was set aside in the table 'unreadable'" : "it is left as it is"));
    }
}

SaveStore::~SaveStore() { CloseDatabase(); }

// Any result but Ok can leave `_db` open, and the caller must close it. `reason` is filled in for
// those results.
SaveStore::OpenResult SaveStore::OpenAndCheck(std::string& reason, std::vector<std::string>& unparsable) {
    int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite normally hands out a connection even when opening fails, and its message is the
        // more exact one; without it only the code can be put into words.
        reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Waits up to 2000 ms for another connection's lock before reporting busy.
    sqlite3_busy_timeout(_db, 2000);
    // Until the file is known to be good, closing must not checkpoint a WAL
    // into it (or remove the WAL): a damaged set is moved aside as it was.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Opening never fails on a damaged file; the first read does.
    {
        Query check(_db, "PRAGMA quick_check");
        // Preparing may already read the schema, so damage can show here as well as while
        // stepping.
        if (check.prepareCode() != SQLITE_OK) {
            reason = ErrorText();
            return IsDamage(check.prepareCode()) ? OpenResult::Damaged : OpenResult::Failed;
        }
        std::string firstRow;
        int rows = 0;
        // A sound file gives the single row "ok"; otherwise each row is a problem found. All rows
        // are stepped through so that `rows` and the final code are known, but only the first goes
        // into the message.
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            if (rows++ == 0) firstRow = Text(check.get(), 0);
        }
        if (rc != SQLITE_DONE) {
            reason = ErrorText();
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        if (rows != 1 || firstRow != "ok") {
            reason = "integrity check: " + firstRow;
            return OpenResult::Damaged;
        }
    }

    // A database with no tables is a new file; one with tables but not ours
    // is some other file that took our name.
    std::set<std::string> tables;
    {
        Query list(_db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        if (list.prepareCode() != SQLITE_OK) {
            reason = ErrorText();
            return IsDamage(list.prepareCode()) ? OpenResult::Damaged : OpenResult::Failed;
        }
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) tables.insert(Text(list.get(), 0));
        if (rc != SQLITE_DONE) {
            reason = ErrorText();
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
    }
    if (!tables.empty() && !tables.count("records")) {
        reason = "it has no table 'records'";
        return OpenResult::Damaged;
    }
    if (!tables.empty()) {
        Query all(_db, "SELECT key, value FROM records");
        if (all.prepareCode() != SQLITE_OK) {
            // A table of that name without our columns is not ours either.
            reason = "table 'records' is not a save table: " + ErrorText();
            // A missing column is reported as plain SQLITE_ERROR, which IsDamage does not include,
            // so it is added for this query alone.
            int code = all.prepareCode() & 0xff;
            return IsDamage(code) || code == SQLITE_ERROR ? OpenResult::Damaged : OpenResult::Failed;
        }
        while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
            // The type is read before Text, which may convert the value. A blob keeps its type
            // even in a TEXT column, so it is listed without being parsed. Keys are only collected
            // here, as the table is still being read.
            if (sqlite3_column_type(all.get(), 1) != SQLITE_TEXT || !nlohmann::json::accept(Text(all.get(), 1)))
                unparsable.push_back(Text(all.get(), 0));
        }
        if (rc != SQLITE_DONE) {
            reason = ErrorText();
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
    }

    // WAL keeps the last committed save whole through a crash; FULL makes the
    // commit wait for the disk, so a save is durable when it returns.
    {
        Query journal(_db, "PRAGMA journal_mode=WAL");
        std::string mode;
        if (journal.prepareCode() == SQLITE_OK && sqlite3_step(journal.get()) == SQLITE_ROW)
            mode = Text(journal.get(), 0);
        if (mode.empty()) {
            reason = "cannot set the journal: " + ErrorText();
            return IsDamage(sqlite3_errcode(_db)) ? OpenResult::Damaged : OpenResult::Failed;
        }
        // Some file systems cannot share the WAL index; the rollback journal
        // with a full sync is as durable, only slower.
        if (mode != "wal")
            Log::Warning(fmt::format("Save file '{}': the WAL journal is not available here, using '{}' instead.",
                                     _file.string(), mode));
    }
    // `synchronous` belongs to the connection and is not stored in the file, so it is set at every
    // open.
    if (!Exec("PRAGMA synchronous=FULL") || !Exec(kCreateSchema)) {
        reason = ErrorText();
        return IsDamage(sqlite3_errcode(_db)) ? OpenResult::Damaged : OpenResult::Failed;
    }
    // Comes after the schema because the statements name `records`, which a new file did not have
    // until then.
    if (!Prepare()) {
        reason = ErrorText();
        return OpenResult::Failed;
    }
    // The file has passed, so closing may again fold the WAL into it.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// Stops at the first statement that fails; the rest stay null, and CloseDatabase finalizes
// whatever was made. The persistent flag tells SQLite that these are kept for long and reused.
bool SaveStore::Prepare() {
    auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prepare("INSERT INTO records (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                   &_save) &&
           prepare("SELECT value FROM records WHERE key = ?1", &_load) &&
           prepare("SELECT 1 FROM records WHERE key = ?1", &_exists) &&
           prepare("DELETE FROM records WHERE key = ?1", &_delete);
}

// Statements go before the connection they belong to. Pointers are set to null, so a second call,
// as when OpenInMemory follows an explicit close, does nothing.
void SaveStore::CloseDatabase() {
    for (sqlite3_stmt** stmt : {&_save, &_load, &_exists, &_delete}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

// The database must be closed first. On success `_movedAsideTo` names the new place; on failure it
// stays empty.
bool SaveStore::MoveAside(std::string& error) {
    // The journal files travel with the main file under the same new name, so
    // the sqlite3 shell opens the set-aside copy exactly as it was.
    std::string stamp = ".unreadable-" + UtcStamp();
    fs::path target = WithSuffix(_file, stamp);
    // Rename would silently replace an existing file, so a free name is sought: the plain stamp,
    // then "-2", "-3" and so on. A stray "-wal" also rules a name out, as it would be taken for
    // the journal of the moved file.
    for (int n = 2; Present(target) || Present(WithSuffix(target, "-wal")); ++n)
        target = WithSuffix(_file, stamp + "-" + std::to_string(n));

    std::error_code ec;
    fs::rename(_file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        fs::path from = WithSuffix(_file, journal);
        // Which journals exist depends on the mode and on how the file was last closed, so a
        // missing one is normal.
        if (!Present(from)) continue;
        fs::rename(from, WithSuffix(target, journal), ec);
        if (ec) {
            // A journal left behind would be replayed into the new file: put
            // the main file back and give up on the file for this run.
            std::error_code back;
            fs::rename(target, _file, back);
            error = fmt::format("'{}': {}", from.string(), ec.message());
            return false;
        }
    }
    _movedAsideTo = target;
    return true;
}

// Drops any open connection first. `_file` keeps its path, so later messages still name the file.
// If even this fails, the store lives on with null statements and its operations report failure.
void SaveStore::OpenInMemory() {
    CloseDatabase();
    _persistent = false;
    if (sqlite3_open(":memory:", &_db) != SQLITE_OK || !Exec(kCreateSchema) || !Prepare())
        Log::Error("Save store: cannot even keep records in memory: " + ErrorText());
}

bool SaveStore::Exec(const char* sql) {
    return _db && sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Describes the latest failed call on the connection, so it has to be read before another call
// replaces it.
std::string SaveStore::ErrorText() const { return _db ? sqlite3_errmsg(_db) : "no database"; }

bool SaveStore::Save(std::string_view key, std::string_view jsonText) {
    // Checked before anything is written, so that a value saved here does not turn up as
    // unparsable at the next open.
    if (!nlohmann::json::accept(jsonText)) {
        Log::Error(fmt::format("Save store: refused to save key '{}': the value is not JSON.", key));
        return false;
    }
    if (!_save) return false;
    ResetOnExit reset{_save};
    BindKey(_save, 1, key);
    sqlite3_bind_text(_save, 2, jsonText.data(), static_cast<int>(jsonText.size()), SQLITE_TRANSIENT);
    // With no BEGIN around it the statement is its own transaction, and SQLITE_DONE means the
    // commit has gone through.
    if (sqlite3_step(_save) != SQLITE_DONE) {
        Log::Error(fmt::format("Save store: could not save key '{}' in '{}': {}", key, _file.string(), ErrorText()));
        return false;
    }
    return true;
}

std::optional<std::string> SaveStore::Load(std::string_view key) {
    if (!_load) return std::nullopt;
    ResetOnExit reset{_load};
    BindKey(_load, 1, key);
    int rc = sqlite3_step(_load);
    // The text is copied into the result before `reset` runs and ends the life of SQLite's buffer.
    if (rc == SQLITE_ROW) return Text(_load, 0);
    // SQLITE_DONE without a row is an absent key and is not logged; other codes are errors.
    if (rc != SQLITE_DONE)
        Log::Error(fmt::format("Save store: could not load key '{}' from '{}': {}", key, _file.string(), ErrorText()));
    return std::nullopt;
}

std::string SaveStore::Durability() const {
    if (!_db) return {};
    // Uses fresh statements to ask the connection what is in force. A read that fails leaves its
    // half empty, with the space still there.
    auto read = [this](const char* sql) {
        Query q(_db, sql);
        return q.prepareCode() == SQLITE_OK && sqlite3_step(q.get()) == SQLITE_ROW ? Text(q.get(), 0) : std::string();
    };
    return read("PRAGMA journal_mode") + " " + read("PRAGMA synchronous");
}

bool SaveStore::Exists(std::string_view key) {
    if (!_exists) return false;
    ResetOnExit reset{_exists};
    BindKey(_exists, 1, key);
    // Only whether a row comes back matters; the statement selects the constant 1, so the stored
    // value is not fetched.
    return sqlite3_step(_exists) == SQLITE_ROW;
}

bool SaveStore::Delete(std::string_view key) {
    if (!_delete) return false;
    ResetOnExit reset{_delete};
    BindKey(_delete, 1, key);
    if (sqlite3_step(_delete) != SQLITE_DONE) {
        Log::Error(fmt::format("Save store: could not delete key '{}' in '{}': {}", key, _file.string(), ErrorText()));
        return false;
    }
    // Deleting an absent key also ends in SQLITE_DONE, so the count of changed rows tells the
    // cases apart: 1 or 0, since the key is the primary key.
    return sqlite3_changes(_db) > 0;
}

// Copy and delete share one transaction, so the record ends up in exactly one of the two tables.
// SQLite copies the value itself, so it need not be valid JSON or even text. A key that is absent
// moves nothing and still returns true.
bool SaveStore::SetAside(std::string_view key, std::string_view reason) {
    if (!_db) return false;
    // IMMEDIATE takes the write lock at the start, so a busy database shows up before any work is
    // done.
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok) {
        Query copy(_db,
                   "INSERT INTO unreadable (key, value, reason, set_aside_at) "
                   "SELECT key, value, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM records WHERE key = ?1");
        ok = copy.prepareCode() == SQLITE_OK;
        if (ok) {
            BindKey(copy.get(), 1, key);
            sqlite3_bind_text(copy.get(), 2, reason.data(), static_cast<int>(reason.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(copy.get()) == SQLITE_DONE;
        }
    }
    if (ok) {
        // Reached only when the copy succeeded; otherwise the delete would lose the record.
        Query remove(_db, "DELETE FROM records WHERE key = ?1");
        ok = remove.prepareCode() == SQLITE_OK;
        if (ok) {
            BindKey(remove.get(), 1, key);
            ok = sqlite3_step(remove.get()) == SQLITE_DONE;
        }
    }
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        // Logged before the rollback, which would replace the error text. If BEGIN itself failed
        // there is nothing to roll back, and the result of that call is ignored.
        Log::Error(fmt::format("Save store: could not set aside key '{}' in '{}': {}", key, _file.string(), ErrorText()));
        Exec("ROLLBACK");
    }
    return ok;
}

// Keys come in SQLite's default order, by bytes, so capitals sort before small letters. The list
// is empty when there is no database or the query cannot be prepared.
std::vector<std::string> SaveStore::Keys() {
    std::vector<std::string> keys;
    if (!_db) return keys;
    Query all(_db, "SELECT key FROM records ORDER BY key");
    if (all.prepareCode() != SQLITE_OK) return keys;
    while (sqlite3_step(all.get()) == SQLITE_ROW) keys.push_back(Text(all.get(), 0));
    return keys;
}

}  // namespace engine
