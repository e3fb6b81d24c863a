/*
 * Answers publisher SDK calls on the local machine, keeping its per-object data in a shared State
 * that delayed work holds only weakly. Initialize schedules a single readiness step on
 * ServicesPump; the step sets the ready flag and then fires the registered callbacks, while a
 * callback added after that gets a delivery of its own. Integer lookups try the process-wide
 * command-line map, then a JSON file read lazily and cached by path, then the caller's default.
 * Level notifications are appended to a list and logged.
 */
#include "engine/services/LocalPublisherSdk.h"

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/JsonText.h"
#include "engine/services/ServicesPump.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

// Held by shared_ptr so that a pump task can outlast the SDK object: the task locks a weak_ptr and
// does nothing once the state is gone.
struct LocalPublisherSdk::State {
    bool requested = false;
    bool ready = false;
    int initializeCount = 0;
    int readyDelayFrames = 1;
    // Incremented before use, so the first id handed out is 1.
    CallbackId nextId = 0;
    std::map<CallbackId, ReadyCallback> callbacks;
    std::vector<Notification> notifications;
    // Set before the read is attempted, so a missing or malformed file counts as loaded too and is
    // not tried again at each query.
    bool fileLoaded = false;
    // The path the cached values belong to; a different path makes the cache stale even while
    // fileLoaded is true.
    std::filesystem::path loadedFrom;
    std::map<std::string, int> fileValues;
};

namespace {
// A function-local static is built at first use, so values can be stored before any SDK object
// exists.
std::map<std::string, int>& CommandLineValues() {
    static std::map<std::string, int> values;
    return values;
}

// Fires one callback if it is still registered (it may have been removed
// while its delivery waited for a frame).
void Fire(std::map<PublisherSdk::CallbackId, PublisherSdk::ReadyCallback>& map, PublisherSdk::CallbackId id) {
    auto it = map.find(id);
    if (it == map.end()) return;
    PublisherSdk::ReadyCallback callback = it->second;  // it may remove itself
    if (callback) callback();
}
}  // namespace

LocalPublisherSdk::LocalPublisherSdk() : _state(std::make_shared<State>()) {}
LocalPublisherSdk::~LocalPublisherSdk() = default;

void LocalPublisherSdk::Initialize() {
    State& s = *_state;
    // Counts repeated calls too, so it comes before the early return.
    ++s.initializeCount;
    if (s.requested) return;
    s.requested = true;
    Log::Info("[PublisherSdk] Initializing (local stand-in)");
    std::weak_ptr<State> weak = _state;
    ServicesPump::After(s.readyDelayFrames, [weak] {
        auto state = weak.lock();
        if (!state) return;
        // Set before the callbacks run: they see isInitialized as true, and one that registers
        // another callback takes the deferred path in AddReadyCallback.
        state->ready = true;
        Log::Info("[PublisherSdk] Ready");
        // Callbacks may add or remove entries while they run, so the walk is over a copy of the
        // ids; Fire skips those erased in the meantime, and newcomers are not in the copy, so they
        // are not fired twice.
        std::vector<CallbackId> ids;
        for (auto& [id, cb] : state->callbacks) ids.push_back(id);
        for (CallbackId id : ids) Fire(state->callbacks, id);
    });
}

bool LocalPublisherSdk::isInitialized() const { return _state->ready; }
bool LocalPublisherSdk::initializeRequested() const { return _state->requested; }
int LocalPublisherSdk::initializeCount() const { return _state->initializeCount; }

PublisherSdk::CallbackId LocalPublisherSdk::AddReadyCallback(ReadyCallback callback) {
    State& s = *_state;
    CallbackId id = ++s.nextId;
    s.callbacks[id] = std::move(callback);
    // Before readiness, storing the callback is enough, because the step scheduled by Initialize
    // will fire it.
    if (s.ready) {
        // Already ready: the newcomer hears it on the next frame, never inside
        // this call.
        std::weak_ptr<State> weak = _state;
        ServicesPump::After(1, [weak, id] {
            if (auto state = weak.lock()) Fire(state->callbacks, id);
        });
    }
    return id;
}

// Also cancels a delivery still waiting in the pump, since Fire looks the id up again. An unknown
// id is ignored.
void LocalPublisherSdk::RemoveReadyCallback(CallbackId id) { _state->callbacks.erase(id); }

// Initialize reads the delay when it schedules, so a change made after that does not move a
// countdown already running.
void LocalPublisherSdk::SetReadyDelayFrames(int frames) { _state->readyDelayFrames = frames < 1 ? 1 : frames; }

const std::vector<LocalPublisherSdk::Notification>& LocalPublisherSdk::notifications() const {
    return _state->notifications;
}

std::filesystem::path LocalPublisherSdk::RemoteConfigPath() { return SaveStore::SaveDirectory() / kRemoteConfigFile; }

// Only marks the cache stale; the read happens in the next lookup that the command line does not
// answer.
void LocalPublisherSdk::ReloadRemoteConfig() { _state->fileLoaded = false; }

void LocalPublisherSdk::LoadFileValues() {
    State& s = *_state;
    std::filesystem::path path = RemoteConfigPath();
    // The save folder can change (tests, --save-dir): read the file of the
    // folder in use.
    if (s.fileLoaded && s.loadedFrom == path) return;
    s.fileLoaded = true;
    s.loadedFrom = path;
    // Cleared before the checks below, so whichever of them returns early leaves no values from an
    // earlier read behind.
    s.fileValues.clear();

    // With an error_code the check does not throw; a failed check is treated like a missing file,
    // which is normal and gives no warning.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path);
    if (!in) {
        Log::Warning(fmt::format("[PublisherSdk] {} cannot be read; remote values use their defaults", path.string()));
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto root = ParseJson(text.str(), error);
    // A parse failure leaves root empty and has an error text to show; valid JSON of another kind,
    // such as an array, has none.
    if (!root || !root->is_object()) {
        Log::Warning(fmt::format("[PublisherSdk] {} is not a JSON object of keys and integers{}; remote values use "
                                 "their defaults",
                                 path.string(), root ? "" : " (" + error + ")"));
        return;
    }
    for (auto& [key, value] : root->items()) {
        // 2^64 - 1 must not come back as -1: only what fits an int is taken.
        auto fits = JsonInteger<int>(value);
        // The second test turns away a float such as 2.0 whatever the conversion made of it. A
        // refused entry is skipped alone and the others still load.
        if (!fits || !value.is_number_integer()) {
            Log::Warning(fmt::format("[PublisherSdk] {}: \"{}\" is {}, not an integer from {} to {}; its default is "
                                     "used",
                                     path.string(), key, JsonPreview(value), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
            continue;
        }
        s.fileValues[key] = *fits;
    }
}

int LocalPublisherSdk::GetRemoteConfigInt(const std::string& key, int defaultValue) {
    // A command-line hit returns before the file is touched: with 5 given there and 2 in the file,
    // the answer is 5.
    auto& cli = CommandLineValues();
    if (auto it = cli.find(key); it != cli.end()) return it->second;
    LoadFileValues();
    if (auto it = _state->fileValues.find(key); it != _state->fileValues.end()) return it->second;
    return defaultValue;
}

const char* LocalPublisherSdk::KindName(NotificationKind kind) {
    switch (kind) {
        case NotificationKind::LevelStarted: return "LevelStarted";
        case NotificationKind::LevelCompleted: return "LevelCompleted";
        case NotificationKind::LevelFailed: return "LevelFailed";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

void LocalPublisherSdk::Notify(NotificationKind kind, int64_t levelNumber) {
    _state->notifications.push_back({kind, levelNumber});
    Log::Info(fmt::format("[PublisherSdk] {} {}", KindName(kind), levelNumber));
}

void LocalPublisherSdk::NotifyLevelStarted(int64_t levelNumber) { Notify(NotificationKind::LevelStarted, levelNumber); }
void LocalPublisherSdk::NotifyLevelCompleted(int64_t levelNumber) {
    Notify(NotificationKind::LevelCompleted, levelNumber);
}
void LocalPublisherSdk::NotifyLevelFailed(int64_t levelNumber) { Notify(NotificationKind::LevelFailed, levelNumber); }

// A key given twice keeps the last value.
void LocalPublisherSdk::SetCommandLineValue(const std::string& key, int value) { CommandLineValues()[key] = value; }

bool LocalPublisherSdk::ParseCommandLineValue(const std::string& text) {
    // Splits at the first '=': "A=1=2" gives the key "A" and the digits "1=2", which the end check
    // below refuses.
    size_t eq = text.find('=');
    std::string key = eq == std::string::npos ? std::string() : text.substr(0, eq);
    std::string digits = eq == std::string::npos ? std::string() : text.substr(eq + 1);
    int value = 0;
    // from_chars accepts "-3" but no leading space or plus sign, and reports a number too large
    // for int through err. For "5x" it reads 5 and stops at the x, hence the comparison of end
    // with the end of the text.
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (key.empty() || digits.empty() || err != std::errc() || end != digits.data() + digits.size()) {
        Log::Error(fmt::format("--remote-config {} is not KEY=VALUE with an integer VALUE; it is ignored",
                               Log::Quote(text)));
        return false;
    }
    SetCommandLineValue(key, value);
    return true;
}

void LocalPublisherSdk::ClearCommandLineValues() { CommandLineValues().clear(); }

}  // namespace engine
