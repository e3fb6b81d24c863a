#pragma once
#include "engine/audio/SoundGroup.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct AudioOptions {
    // False: silent on purpose (headless runs), no device is opened, no warning.
    bool useDevice = true;
    // An SDL audio driver ("dummy" in tests); empty lets SDL choose.
    std::string driver;
    // Folder the clip paths are relative to; empty: the content folder of Resources.
    std::string contentRoot;
    int voices = 32;
};

// Plays sounds by group name. Voice lifetimes, fades and the playlist run on
// the manager's own clock (Update with the real frame time), so a silent
// manager behaves exactly like one with a device: groups report playing
// voices, fades complete and call back. Without a working device it is
// silent and says so once.
class AudioManager {
public:
    // The running manager, or null (callers treat null as "no sound").
    static AudioManager* Find();
    static AudioManager& Start(const AudioOptions& options = {});
    static void Shutdown();
    ~AudioManager();

    bool silent() const { return !_deviceOpen; }

    // Reads buses, groups and playlists from JSON ({"buses": [...], "groups":
    // [...], "playlists": [...], "startPlaylist": name}). Bad entries are
    // reported with `source` and skipped; false when nothing could be read.
    bool LoadGroups(const std::string& jsonText, const std::string& source);
    bool LoadGroupsFile(const std::string& relativePath);
    // The project's sound groups: the "soundGroups" section of
    // content/project.json when it has one, else content/sounds/sound_groups.json.
    bool LoadProjectGroups();

    SoundGroup* GetGroup(const std::string& name);
    SoundBus* GetBus(const std::string& name);

    // One voice of the group at `volume` (times the group's volumes); false
    // (with a warning) for an unknown group or a group without clips.
    bool Play(const std::string& group, float volume = 1.0f);
    void Stop(const std::string& group);
    void StopAll();
    int PlayingVoices(const std::string& group) const;
    bool IsPlaying(const std::string& group) const { return PlayingVoices(group) > 0; }

    // Moves the group's volume to `target` over `seconds` (real time), then
    // calls `onComplete`. The volume stays there afterwards; a newer fade of
    // the same group replaces this one (its callback is dropped).
    void FadeGroup(const std::string& group, float target, float seconds, std::function<void()> onComplete = {});
    bool IsFading(const std::string& group) const;

    // Pitch of a bus, for voices started afterwards (playing voices keep theirs:
    // a pitch is a resampled copy of the clip made when the voice starts).
    void SetBusPitch(const std::string& bus, float pitch);

    // Music.
    bool PlayPlaylist(const std::string& name);
    void StopPlaylist();
    const std::string& currentPlaylist() const { return _playlist; }
    // The playlist clip playing now ("" without a playlist).
    std::string currentClip() const;
    // The playlist's master volume, 0..1, read and written (music fades tween it).
    float playlistMasterVolume() const { return _masterMusic; }
    void SetPlaylistMasterVolume(float volume);

    // Advances voices, fades and the playlist.
    void Update(float unscaledDeltaTime);

    void SetSeed(unsigned seed);

private:
    bool ReadGroups(const nlohmann::json& doc, const std::string& source);
    struct Clip;
    struct Voice;
    struct Fade;
    explicit AudioManager(const AudioOptions& options);
    Clip* LoadClip(const std::string& path);
    void ApplyVolume(Voice& v);
    void StartMusicClip();
    float Random01();

    AudioOptions _options;
    bool _deviceOpen = false;
    bool _ownsSdlAudio = false;
    int _deviceRate = 0;
    std::map<std::string, SoundBus> _buses;
    std::map<std::string, SoundGroup> _groups;
    std::map<std::string, Playlist> _playlists;
    std::map<std::string, std::unique_ptr<Clip>> _clips;
    std::vector<Voice> _voices;
    std::vector<Fade> _fades;
    std::string _playlist;
    size_t _playlistIndex = 0;
    float _musicElapsed = 0.0f, _musicLength = 0.0f;
    void* _music = nullptr;
    float _masterMusic = 1.0f;
    unsigned _rng = 12345u;
    uint64_t _voiceSerial = 0;
};

}  // namespace engine
