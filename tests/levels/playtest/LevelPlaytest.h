#pragma once
// One playtest of a cargo level: the level loaded with a seed, left alone for
// a while as a first-time player looks at it, then played scoop by scoop
// through the on-screen controls until it ends. Counts what the level counts
// (deliveries and wastes as the cargo announces them) and prints the figures
// a designer tunes by. For tests only.
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "framework/events/CargoEvents.h"
#include "levels/game/CargoManager.h"
#include "tests/levels/LevelDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace levels_test {

class LevelPlaytest {
public:
    LevelPlaytest(testing_support::TestWorld& tw, std::string scene, uint64_t seed)
        : _tw(tw), _driver(tw), _scene(std::move(scene)), _seed(seed), _aim(static_cast<uint32_t>(seed)) {}
    ~LevelPlaytest() {
        CargoEvents::OnSucceeded.RemoveListener(_succeeded);
        CargoEvents::OnWasted.RemoveListener(_wasted);
    }

    // Loads the level at the reference screen with the game's random numbers
    // seeded; true when it loaded.
    bool Load() {
        engine::Screen::Set(720, 1280, 0.0f);
        _tw.world().GetSystem<engine::InputSystem>();
        engine::Random::InitState(_seed);
        _succeeded = CargoEvents::OnSucceeded.AddListener([this](int) { ++_delivered; });
        _wasted = CargoEvents::OnWasted.AddListener([this] { ++_wastedCount; });
        if (!_tw.LoadScene(_scene)) return false;
        _tw.Step(3);
        _manager = engine::FindObjectOfType<CargoManager>();
        return _manager != nullptr;
    }
    // Waits without touching anything and answers the progress then: a level
    // that fills its bar by itself is no game.
    float ProgressUntouched(float seconds) {
        _driver.Wait(seconds);
        _progressUntouched = _manager->CompletionProgress();
        _deliveredUntouched = _delivered;
        _wastedUntouched = _wastedCount;
        return _progressUntouched;
    }
    // Plays `scoop` (one trip of the grabber, given its index) until the level
    // ends or `maxScoops` were made; answers the scoops made.
    int Play(const std::function<void(int)>& scoop, int maxScoops = 16) {
        for (_scoops = 0; _scoops < maxScoops && !Ended(); ++_scoops) scoop(_scoops);
        return _scoops;
    }
    // The player's own unsteadiness: an aim off by up to `amount`, different
    // with every seed.
    float Jitter(float amount) { return std::uniform_real_distribution<float>(-amount, amount)(_aim); }

    bool Ended() const { return _tw.log().Contains("Level Ended"); }
    bool Won() const { return _tw.log().Contains("Level Completed"); }
    bool Lost() const { return _tw.log().Contains("Level Failed"); }
    int Delivered() const { return _delivered; }
    int Wasted() const { return _wastedCount; }
    int Scoops() const { return _scoops; }
    int DeliveredUntouched() const { return _deliveredUntouched; }
    int WastedUntouched() const { return _wastedUntouched; }
    CargoManager& Manager() const { return *_manager; }
    LevelDriver& Driver() { return _driver; }

    // One line of figures for the log of the suite.
    void Print(const char* strategy) const {
        std::printf("[playtest] %s seed %llu, %s: progress untouched %.1f %%, %s after %d scoops, delivered %d, "
                    "wasted %d of %d (goal %d, lost at %d wasted)\n",
                    _scene.c_str(), static_cast<unsigned long long>(_seed), strategy, _progressUntouched,
                    Won() ? "won" : Lost() ? "lost" : "not ended", _scoops, _delivered, _wastedCount,
                    _manager->TotalCount(), _manager->Goal(), _manager->WasteThreshold());
    }

private:
    testing_support::TestWorld& _tw;
    LevelDriver _driver;
    std::string _scene;
    uint64_t _seed;
    std::mt19937 _aim;
    CargoManager* _manager = nullptr;
    engine::Channel<int>::ListenerId _succeeded = 0;
    engine::Channel<>::ListenerId _wasted = 0;
    int _delivered = 0, _wastedCount = 0, _scoops = 0;
    int _deliveredUntouched = 0, _wastedUntouched = 0;
    float _progressUntouched = 0.0f;
};

}  // namespace levels_test
