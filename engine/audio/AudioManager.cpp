/*
 * Plays named sound groups as voices on SDL_mixer channels, and one playlist at a time as music.
 * ReadGroups fills _buses, _groups and _playlists from JSON; Play picks a clip of a group, loads
 * it through the _clips cache and adds a Voice; Update ages voices, moves fades and steps the
 * playlist. Ends are timed from clip lengths and dt, not by asking the mixer, so voice limits,
 * fades and playlists also work with no sound device. Start creates the single instance that Find
 * returns, and Update must be called regularly or voices don't run out.
 */
#include "engine/audio/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

// Owns its mixer chunks. With no device, or if loading failed, chunk stays null while seconds
// still times the voices.
struct AudioManager::Clip {
    std::string path;
    float seconds = 0.0f;
    Mix_Chunk* chunk = nullptr;
    std::map<int, Mix_Chunk*> pitched;  // pitch * 100 -> resampled copy
    ~Clip() {
        for (auto& [k, c] : pitched) Mix_FreeChunk(c);
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// One playing sound. channel is -1 when nothing can be heard, yet the voice still ages and counts
// towards the group's limit; clip points to an object owned by _clips, which keeps its entries
// until the manager is destroyed.
struct AudioManager::Voice {
    std::string group;
    Clip* clip = nullptr;
    int channel = -1;
    float elapsed = 0.0f;
    float length = 0.0f;  // seconds at the voice's pitch
    float volume = 1.0f;  // per-play volume with its random variation
    uint64_t serial = 0;
};

// At most one per group; seconds is above 0, as Update divides by it.
struct AudioManager::Fade {
    std::string group;
    float from = 1.0f, to = 1.0f, seconds = 0.0f, elapsed = 0.0f;
    std::function<void()> onComplete;
};

namespace {
std::unique_ptr<AudioManager> g_instance;

// A clip name from the designer must stay inside the content folder.
bool SafeRelative(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    std::stringstream ss(p);
    std::string part;
    // Only a whole part counts: "sfx/a..b.wav" passes, "sfx/../b.wav" does not.
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}

// Length from the data size, or -1 when the file can't be read as WAV. 16-bit stereo is 4 bytes a
// frame, so 352800 bytes at 44100 Hz make 352800 / 176400 = 2 seconds.
float WavSeconds(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return -1.0f;
    int bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    float s = bytes > 0 && spec.freq > 0 ? static_cast<float>(len) / static_cast<float>(bytes * spec.freq) : 0.0f;
    SDL_FreeWAV(buf);
    return s;
}
}  // namespace

AudioManager* AudioManager::Find() { return g_instance.get(); }

AudioManager& AudioManager::Start(const AudioOptions& options) {
    // The old manager must be gone before the new one opens the device, since its destructor
    // closes the mixer.
    g_instance.reset();
    g_instance.reset(new AudioManager(options));
    return *g_instance;
}

void AudioManager::Shutdown() { g_instance.reset(); }

AudioManager::AudioManager(const AudioOptions& options) : _options(options) {
    if (_options.contentRoot.empty()) _options.contentRoot = Resources::ContentRoot();
    if (!_options.useDevice) return;
    std::string why;
    // If SDL audio is already running, it is used as it is, the driver option is ignored and the
    // destructor leaves it running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // A driver asked for in code wins over SDL_AUDIODRIVER in the environment.
        if (!_options.driver.empty())
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, _options.driver.c_str(), SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) why = SDL_GetError();
        else _ownsSdlAudio = true;
        if (!_options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (why.empty()) {
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = Mix_GetError();
        } else {
            _deviceOpen = true;
            Uint16 format = 0;
            int channels = 0;
            Mix_QuerySpec(&_deviceRate, &format, &channels);
            Mix_AllocateChannels(std::max(1, _options.voices));
        }
    }
    if (!_deviceOpen) {
        Log::Warning("Audio: no sound device (" + why + "); the game plays silently");
        if (_ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _ownsSdlAudio = false;
    }
}

// Order matters: stop playback, free music and chunks while the mixer is still open, then close
// it, and quit SDL audio only if this manager started it.
AudioManager::~AudioManager() {
    if (_deviceOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (_music) Mix_FreeMusic(static_cast<Mix_Music*>(_music));
    _clips.clear();
    if (_deviceOpen) Mix_CloseAudio();
    if (_ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioManager::SetSeed(unsigned seed) { _rng = seed ? seed : 1u; }

// A linear congruential step. Its low bits vary least, so they are dropped; the 24 left fit a
// float exactly, and the result runs from 0 up to but not including 1.
float AudioManager::Random01() {
    _rng = _rng * 1664525u + 1013904223u;
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

bool AudioManager::LoadGroupsFile(const std::string& relativePath) {
    if (!SafeRelative(relativePath)) {
        Log::Error("Audio: sound group file '" + relativePath + "' is not a path inside content/");
        return false;
    }
    std::ifstream in(_options.contentRoot + "/" + relativePath);
    if (!in) {
        Log::Error("Audio: cannot read sound group file '" + relativePath + "'");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadGroups(ss.str(), relativePath);
}

// The section in the project settings wins; the file is read only when there is none, not when the
// section turns out bad.
bool AudioManager::LoadProjectGroups() {
    if (auto section = ProjectSettings::Section("soundGroups")) {
        const nlohmann::json& raw = section->raw();
        return ReadGroups(raw, "project.json soundGroups");
    }
    return LoadGroupsFile("sounds/sound_groups.json");
}

bool AudioManager::LoadGroups(const std::string& text, const std::string& source) {
    std::string error;
    auto doc = ParseJson(text, error);
    if (!doc) {
        Log::Error("Audio: '" + source + "' is not a JSON object (" + error + "); no sound groups loaded");
        return false;
    }
    return ReadGroups(*doc, source);
}

// Adds to what is already loaded and replaces entries of the same name. A bad entry is skipped or
// given a default, so the result is false only when doc is not an object.
bool AudioManager::ReadGroups(const nlohmann::json& doc, const std::string& source) {
    if (!doc.is_object()) {
        Log::Error("Audio: '" + source + "' is not a JSON object; no sound groups loaded");
        return false;
    }
    auto number = [&](const nlohmann::json& o, const char* key, float def, const std::string& where) {
        if (!o.contains(key)) return def;
        auto value = JsonFloat(o[key]);
        if (!value) {
            Log::Warning("Audio: " + source + " " + where + "." + key + " is not a number in float range; using " +
                         FormatFloat(def));
            return def;
        }
        return *value;
    };
    auto clipList = [&](const nlohmann::json& o, const std::string& where) {
        std::vector<std::string> clips;
        if (!o.contains("clips") || !o["clips"].is_array()) {
            Log::Warning("Audio: " + source + " " + where + " has no clip list");
            return clips;
        }
        for (auto& c : o["clips"]) {
            if (c.is_string() && SafeRelative(c.get<std::string>())) clips.push_back(c.get<std::string>());
            else Log::Warning("Audio: " + source + " " + where + " has a bad clip path " + c.dump());
        }
        return clips;
    };
    // Buses come first because a group's bus is looked up in _buses below.
    if (doc.contains("buses") && doc["buses"].is_array()) {
        for (size_t i = 0; i < doc["buses"].size(); ++i) {
            auto& b = doc["buses"][i];
            std::string where = "buses[" + std::to_string(i) + "]";
            if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
                Log::Warning("Audio: " + source + " " + where + " has no name; skipped");
                continue;
            }
            SoundBus bus;
            bus.name = b["name"];
            bus.volume = number(b, "volume", 1.0f, where);
            bus.pitch = number(b, "pitch", 1.0f, where);
            _buses[bus.name] = bus;
        }
    }
    if (doc.contains("groups") && doc["groups"].is_array()) {
        for (size_t i = 0; i < doc["groups"].size(); ++i) {
            auto& g = doc["groups"][i];
            std::string where = "groups[" + std::to_string(i) + "]";
            if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
                Log::Warning("Audio: " + source + " " + where + " has no name; skipped");
                continue;
            }
            SoundGroup group;
            group.name = g["name"];
            where += " (" + group.name + ")";
            group.clips = clipList(g, where);
            group.volume = Mathf::Clamp01(number(g, "volume", 1.0f, where));
            group.pitch = std::max(0.05f, number(g, "pitch", 1.0f, where));
            group.randomPitch = std::max(0.0f, number(g, "randomPitch", 0.0f, where));
            group.randomVolume = Mathf::Clamp01(number(g, "randomVolume", 0.0f, where));
            // Whole voices, at least one; a limit past the mixer's channels
            // plays the same as one at it.
            float voices = number(g, "voiceLimit", 4.0f, where);
            // 2.9 gives 2, -3 gives 1. The cap comes before the cast, as a float beyond the int
            // range can't be converted.
            group.voiceLimit = voices >= 1.0f ? static_cast<int>(std::min(voices, 1024.0f)) : 1;
            if (g.contains("bus") && g["bus"].is_string()) group.bus = g["bus"];
            if (!group.bus.empty() && !_buses.count(group.bus)) {
                Log::Warning("Audio: " + source + " " + where + " names an unknown bus '" + group.bus + "'");
                group.bus.clear();
            }
            _groups[group.name] = group;
        }
    }
    if (doc.contains("playlists") && doc["playlists"].is_array()) {
        for (size_t i = 0; i < doc["playlists"].size(); ++i) {
            auto& p = doc["playlists"][i];
            std::string where = "playlists[" + std::to_string(i) + "]";
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                Log::Warning("Audio: " + source + " " + where + " has no name; skipped");
                continue;
            }
            Playlist list;
            list.name = p["name"];
            list.clips = clipList(p, where);
            list.volume = Mathf::Clamp01(number(p, "volume", 1.0f, where));
            _playlists[list.name] = list;
        }
    }
    // Last, so the playlists above can be found. An unknown name only warns.
    if (doc.contains("startPlaylist") && doc["startPlaylist"].is_string())
        PlayPlaylist(doc["startPlaylist"].get<std::string>());
    return true;
}

SoundGroup* AudioManager::GetGroup(const std::string& name) {
    auto it = _groups.find(name);
    return it == _groups.end() ? nullptr : &it->second;
}

SoundBus* AudioManager::GetBus(const std::string& name) {
    auto it = _buses.find(name);
    return it == _buses.end() ? nullptr : &it->second;
}

AudioManager::Clip* AudioManager::LoadClip(const std::string& path) {
    auto it = _clips.find(path);
    if (it != _clips.end()) return it->second.get();
    auto clip = std::make_unique<Clip>();
    clip->path = path;
    std::string full = _options.contentRoot + "/" + path;
    clip->seconds = WavSeconds(full);
    if (clip->seconds < 0.0f) {
        Log::Warning("Audio: cannot read clip '" + path + "': " + SDL_GetError());
        // A failed read is remembered too, so later plays fail without reading the file or warning
        // again.
        _clips[path] = nullptr;
        return nullptr;
    }
    if (_deviceOpen) {
        clip->chunk = Mix_LoadWAV(full.c_str());
        if (!clip->chunk) Log::Warning("Audio: cannot load clip '" + path + "': " + Mix_GetError());
    }
    Clip* raw = clip.get();
    _clips[path] = std::move(clip);
    return raw;
}

namespace {
// A copy of a 16-bit stereo chunk played faster or slower (and so higher or
// lower): SDL_mixer has no pitch of its own.
Mix_Chunk* Resample(const Mix_Chunk* src, float pitch) {
    const int channels = 2;
    auto* in = reinterpret_cast<const Sint16*>(src->abuf);
    size_t frames = src->alen / (sizeof(Sint16) * channels);
    // Pitch 2 turns 1000 frames into 500, pitch 0.5 into 2000.
    size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
    if (outFrames == 0) return nullptr;
    // SDL's allocator, because Mix_FreeChunk releases the samples with SDL's free.
    auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * channels * sizeof(Sint16)));
    for (size_t i = 0; i < outFrames; ++i) {
        // Mixes the two source frames around pos: at pitch 1.5, output frame 1 sits at 1.5,
        // halfway between frames 1 and 2. The last frame has no follower and is blended with
        // itself.
        double pos = static_cast<double>(i) * pitch;
        size_t a = static_cast<size_t>(pos);
        size_t b = std::min(a + 1, frames - 1);
        double t = pos - static_cast<double>(a);
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = static_cast<Sint16>(in[a * channels + c] * (1.0 - t) + in[b * channels + c] * t);
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(outFrames * channels * sizeof(Sint16)));
    if (chunk) chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return chunk;
}
}  // namespace

// Works out the channel volume afresh from all factors. It runs when a voice starts and on fade
// steps, so a group or bus volume changed in between isn't heard on a playing voice until then.
void AudioManager::ApplyVolume(Voice& v) {
    if (!_deviceOpen || v.channel < 0) return;
    const SoundGroup* g = GetGroup(v.group);
    float vol = v.volume;
    if (g) {
        vol *= g->volume * g->fadeVolume;
        if (const SoundBus* b = g->bus.empty() ? nullptr : GetBus(g->bus)) vol *= b->volume;
    }
    // Own volume 0.8, group 0.5, fade 1 and bus 0.5 make 0.2; times 128 plus 0.5 is 26.1, so 26.
    Mix_Volume(v.channel, static_cast<int>(Mathf::Clamp01(vol) * MIX_MAX_VOLUME + 0.5f));
}

// True means a voice was added, not that it can be heard: with no device, no chunk or no free
// channel it runs silently for its length.
bool AudioManager::Play(const std::string& name, float volume) {
    SoundGroup* g = GetGroup(name);
    if (!g) {
        Log::Warning("Audio: no sound group named '" + name + "'");
        return false;
    }
    if (g->clips.empty()) {
        Log::Warning("Audio: sound group '" + name + "' has no clips");
        return false;
    }
    const std::string& path = g->clips[static_cast<size_t>(Random01() * static_cast<float>(g->clips.size())) % g->clips.size()];
    Clip* clip = LoadClip(path);
    if (!clip) return false;

    // At the limit the oldest voice of the group makes room.
    int playing = PlayingVoices(name);
    while (playing >= g->voiceLimit) {
        // Puts this group's voices ahead of all others and then the lowest serial, so the minimum
        // is the group's oldest voice if it has one.
        auto oldest = std::min_element(_voices.begin(), _voices.end(), [&](const Voice& a, const Voice& b) {
            if ((a.group == name) != (b.group == name)) return a.group == name;
            return a.serial < b.serial;
        });
        // Ends the loop when the group has no voice left, as with a voiceLimit of 0, and keeps
        // other groups' voices from being removed.
        if (oldest == _voices.end() || oldest->group != name) break;
        if (_deviceOpen && oldest->channel >= 0) Mix_HaltChannel(oldest->channel);
        _voices.erase(oldest);
        --playing;
    }

    // The draw spreads both ways: 0.75 with randomPitch 0.1 gives 1 + 0.5 * 0.1 = 1.05 times the
    // group's pitch.
    float pitch = g->pitch * (1.0f + (Random01() * 2.0f - 1.0f) * g->randomPitch);
    if (const SoundBus* b = g->bus.empty() ? nullptr : GetBus(g->bus)) pitch *= b->pitch;
    pitch = std::clamp(pitch, 0.1f, 4.0f);
    Voice v;
    v.group = name;
    v.clip = clip;
    // The random part only lowers: a draw of 0.5 with randomVolume 0.2 gives 0.9 of the volume
    // asked for.
    v.volume = Mathf::Clamp01(volume) * (1.0f - Random01() * g->randomVolume);
    v.length = clip->seconds / pitch;
    v.serial = ++_voiceSerial;
    if (_deviceOpen && clip->chunk) {
        Mix_Chunk* chunk = clip->chunk;
        // Rounded to hundredths so nearby pitches share a copy: 1.237 becomes 124 and plays at
        // 1.24, 1.004 becomes 100 and uses the original.
        int key = static_cast<int>(std::lround(pitch * 100.0f));
        if (key != 100) {
            auto it = clip->pitched.find(key);
            if (it == clip->pitched.end())
                it = clip->pitched.emplace(key, Resample(clip->chunk, static_cast<float>(key) / 100.0f)).first;
            // A null copy, as from a clip too short to shrink, falls back to the original.
            if (it->second) chunk = it->second;
        }
        // Channels are ours to hand out: the first one no voice holds.
        int channels = Mix_AllocateChannels(-1);
        for (int c = 0; c < channels && v.channel < 0; ++c) {
            bool used = std::any_of(_voices.begin(), _voices.end(), [&](const Voice& o) { return o.channel == c; });
            if (!used) v.channel = c;
        }
        if (v.channel >= 0) {
            // Set before playback so the sound doesn't start at the volume the channel had last.
            ApplyVolume(v);
            if (Mix_PlayChannel(v.channel, chunk, 0) < 0) v.channel = -1;
        }
    }
    _voices.push_back(v);
    return true;
}

void AudioManager::Stop(const std::string& name) {
    for (auto& v : _voices)
        if (v.group == name && _deviceOpen && v.channel >= 0) Mix_HaltChannel(v.channel);
    std::erase_if(_voices, [&](const Voice& v) { return v.group == name; });
}

void AudioManager::StopAll() {
    if (_deviceOpen) Mix_HaltChannel(-1);
    _voices.clear();
}

int AudioManager::PlayingVoices(const std::string& name) const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.group == name; }));
}

void AudioManager::FadeGroup(const std::string& name, float target, float seconds, std::function<void()> onComplete) {
    SoundGroup* g = GetGroup(name);
    if (!g) {
        Log::Warning("Audio: no sound group named '" + name + "' to fade");
        return;
    }
    // A new fade replaces the group's running one, whose callback is dropped without being called.
    std::erase_if(_fades, [&](const Fade& f) { return f.group == name; });
    target = Mathf::Clamp01(target);
    if (seconds <= 0.0f) {
        g->fadeVolume = target;
        for (auto& v : _voices)
            if (v.group == name) ApplyVolume(v);
        if (onComplete) onComplete();
        return;
    }
    // Starts from the current fade volume, so replacing a fade midway makes no jump.
    _fades.push_back({name, g->fadeVolume, target, seconds, 0.0f, std::move(onComplete)});
}

bool AudioManager::IsFading(const std::string& name) const {
    return std::any_of(_fades.begin(), _fades.end(), [&](const Fade& f) { return f.group == name; });
}

// Affects later plays only: a playing voice had its pitch fixed in Play.
void AudioManager::SetBusPitch(const std::string& busName, float pitch) {
    SoundBus* b = GetBus(busName);
    if (!b) {
        Log::Warning("Audio: no bus named '" + busName + "'");
        return;
    }
    b->pitch = std::clamp(pitch, 0.1f, 4.0f);
}

// Starts from the first clip, even if the list is already playing. If it returns false, the
// current music goes on.
bool AudioManager::PlayPlaylist(const std::string& name) {
    auto it = _playlists.find(name);
    if (it == _playlists.end() || it->second.clips.empty()) {
        Log::Warning("Audio: no playlist named '" + name + "' with clips");
        return false;
    }
    _playlist = name;
    _playlistIndex = 0;
    StartMusicClip();
    return true;
}

std::string AudioManager::currentClip() const {
    auto it = _playlists.find(_playlist);
    if (it == _playlists.end() || it->second.clips.empty()) return "";
    // The remainder keeps the index in range if the list was since replaced by a shorter one.
    return it->second.clips[_playlistIndex % it->second.clips.size()];
}

void AudioManager::StopPlaylist() {
    _playlist.clear();
    if (_deviceOpen) Mix_HaltMusic();
    if (_music) Mix_FreeMusic(static_cast<Mix_Music*>(_music));
    _music = nullptr;
}

void AudioManager::SetPlaylistMasterVolume(float volume) {
    _masterMusic = Mathf::Clamp01(volume);
    // The value is kept all the same; StartMusicClip applies it when music next starts.
    if (!_deviceOpen || _playlist.empty()) return;
    float listVolume = _playlists[_playlist].volume;
    Mix_VolumeMusic(static_cast<int>(_masterMusic * listVolume * MIX_MAX_VOLUME + 0.5f));
}

// Needs _playlist to name a list with clips. The clock is set up before the device is checked, so
// a list also moves on in silence.
void AudioManager::StartMusicClip() {
    const Playlist& list = _playlists[_playlist];
    const std::string& path = list.clips[_playlistIndex % list.clips.size()];
    std::string full = _options.contentRoot + "/" + path;
    _musicElapsed = 0.0f;
    _musicLength = WavSeconds(full);
    if (_musicLength < 0.0f) {
        Log::Warning("Audio: cannot read music clip '" + path + "'");
        // Length 0 counts as unknown: Update then stays on this clip instead of moving on every
        // frame.
        _musicLength = 0.0f;
    }
    if (!_deviceOpen) return;
    if (_music) Mix_FreeMusic(static_cast<Mix_Music*>(_music));
    _music = Mix_LoadMUS(full.c_str());
    if (!_music) {
        Log::Warning("Audio: cannot load music clip '" + path + "': " + Mix_GetError());
        return;
    }
    // A playlist of one clip simply loops it; longer ones advance in Update.
    Mix_PlayMusic(static_cast<Mix_Music*>(_music), list.clips.size() == 1 ? -1 : 0);
    SetPlaylistMasterVolume(_masterMusic);
}

void AudioManager::Update(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    for (auto& v : _voices) v.elapsed += dt;
    // A voice whose time is up is halted too, which frees its channel for Play even if the mixer
    // is slightly behind.
    for (auto& v : _voices)
        if (v.elapsed >= v.length && _deviceOpen && v.channel >= 0) Mix_HaltChannel(v.channel);
    std::erase_if(_voices, [](const Voice& v) { return v.elapsed >= v.length; });

    // Callbacks may start new fades: run them after the list is settled.
    std::vector<std::function<void()>> done;
    for (auto& f : _fades) {
        f.elapsed += dt;
        float t = Mathf::Clamp01(f.elapsed / f.seconds);
        if (SoundGroup* g = GetGroup(f.group)) {
            g->fadeVolume = Mathf::LerpUnclamped(f.from, f.to, t);
            for (auto& v : _voices)
                if (v.group == f.group) ApplyVolume(v);
        }
        if (t >= 1.0f && f.onComplete) done.push_back(std::move(f.onComplete));
    }
    // Finished fades go before the callbacks run, so a callback already sees IsFading as false for
    // its group.
    std::erase_if(_fades, [](const Fade& f) { return f.elapsed >= f.seconds; });
    for (auto& cb : done) {
        // One callback's exception must not stop the others or the playlist step below.
        try {
            cb();
        } catch (const std::exception& e) {
            Log::Error(std::string("Audio: a fade's completion callback failed: ") + e.what());
        }
    }

    if (!_playlist.empty()) {
        const Playlist& list = _playlists[_playlist];
        _musicElapsed += dt;
        // A single clip loops in the mixer by itself. Time past the end is dropped, as
        // StartMusicClip sets the clock to 0.
        if (list.clips.size() > 1 && _musicLength > 0.0f && _musicElapsed >= _musicLength) {
            _playlistIndex = (_playlistIndex + 1) % list.clips.size();
            StartMusicClip();
        }
    }
}

}  // namespace engine
