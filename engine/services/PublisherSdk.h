#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// The publisher's SDK as the game uses it: initialise once, hear when it is
// ready, read integer remote-configuration values (A/B tests), and tell it of
// every level's start, completion and failure. A real SDK implements this
// interface and is installed at start-up; until then the local stand-in
// (LocalPublisherSdk) answers.
class PublisherSdk {
public:
    using ReadyCallback = std::function<void()>;
    using CallbackId = uint64_t;

    virtual ~PublisherSdk() = default;

    // Starts the SDK; readiness is reported later through the ready callbacks.
    // A second call does nothing.
    virtual void Initialize() = 0;
    virtual bool isInitialized() const = 0;
    // Called once when the SDK becomes ready (on a later frame when it is
    // ready already). Never called from inside this call.
    virtual CallbackId AddReadyCallback(ReadyCallback callback) = 0;
    virtual void RemoveReadyCallback(CallbackId id) = 0;

    // The remote value of `key`, or `defaultValue` when there is none. Works
    // before the SDK is ready.
    virtual int GetRemoteConfigInt(const std::string& key, int defaultValue) = 0;

    virtual void NotifyLevelStarted(int64_t levelNumber) = 0;
    virtual void NotifyLevelCompleted(int64_t levelNumber) = 0;
    virtual void NotifyLevelFailed(int64_t levelNumber) = 0;

    // The SDK's entry object: the installed one, else the local stand-in.
    static PublisherSdk& Get();
    // Installs another implementation (a real SDK, or a test's own); null
    // goes back to the local stand-in. Every new world starts with a fresh
    // local stand-in (RunState): install after making the world.
    static void Install(std::unique_ptr<PublisherSdk> sdk);
};

}  // namespace engine
