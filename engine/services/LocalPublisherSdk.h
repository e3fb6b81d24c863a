#pragma once
#include "engine/services/PublisherSdk.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The publisher's SDK stand-in for desktop runs and tests.
//
// - Initialise reports ready `readyDelayFrames` frames later (1 by default).
// - Remote values come from the command line (--remote-config KEY=VALUE),
//   then from remote_config.json in the save folder ({"ControlsGrabber": 2}),
//   else the caller's default. A value that is not an integer is refused with
//   a warning naming the file and the key.
// - Level notifications are recorded (tests read them) and logged.
class LocalPublisherSdk : public PublisherSdk {
public:
    static constexpr const char* kRemoteConfigFile = "remote_config.json";

    enum class NotificationKind { LevelStarted, LevelCompleted, LevelFailed };
    struct Notification {
        NotificationKind kind;
        int64_t levelNumber;
        bool operator==(const Notification&) const = default;
    };

    LocalPublisherSdk();
    ~LocalPublisherSdk() override;

    void Initialize() override;
    bool isInitialized() const override;
    CallbackId AddReadyCallback(ReadyCallback callback) override;
    void RemoveReadyCallback(CallbackId id) override;
    int GetRemoteConfigInt(const std::string& key, int defaultValue) override;
    void NotifyLevelStarted(int64_t levelNumber) override;
    void NotifyLevelCompleted(int64_t levelNumber) override;
    void NotifyLevelFailed(int64_t levelNumber) override;

    void SetReadyDelayFrames(int frames);
    bool initializeRequested() const;
    int initializeCount() const;
    const std::vector<Notification>& notifications() const;

    // The file the remote values are read from (in the save folder).
    static std::filesystem::path RemoteConfigPath();
    // Reads the file again at the next query.
    void ReloadRemoteConfig();

    // Values given on the command line; they win over the file. Process-wide,
    // so they hold whichever stand-in answers.
    static void SetCommandLineValue(const std::string& key, int value);
    // "KEY=VALUE" with an integer VALUE; false (and an error naming the text)
    // otherwise.
    static bool ParseCommandLineValue(const std::string& text);
    static void ClearCommandLineValues();

    static const char* KindName(NotificationKind kind);

private:
    struct State;
    void Notify(NotificationKind kind, int64_t levelNumber);
    void LoadFileValues();

    std::shared_ptr<State> _state;
};

}  // namespace engine
