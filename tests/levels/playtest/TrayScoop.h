#pragma once
// A player with a bucket over a pile in its tray on the left of the screen:
// where they reach next, and one scoop from the pile to a drop point. For
// the playtests only.
#include "tests/levels/playtest/LevelPlaytest.h"

#include <iterator>

namespace levels_test {

// Between the tray and the goals on the right: bare floor.
constexpr float kFloorBetweenTrayAndGoals = 0.15f;

// Where a player reaches with scoop `i`: the middle of the pile twice, then
// ever further to either side as the middle empties, as far as the bucket
// fits between the tray's walls.
inline float PickInTray(int i) {
    const float sweep[] = {-3.6f, -3.6f, -4.8f, -2.4f, -5.4f, -1.8f};
    return sweep[i % std::size(sweep)];
}

// Over the pile (see PickInTray), down to `pickY`, close, up, over `dropX`, open, and a moment
// for what was dropped to land.
inline void ScoopFromTray(LevelPlaytest& play, int i, float pickY, float dropX, float settle = 1.5f) {
    auto& driver = play.Driver();
    float x = PickInTray(i) + play.Jitter(0.3f);
    driver.SteerTo(x, 10.0f);
    driver.SteerTo(x, pickY);
    driver.TapGrab();
    driver.Wait(1.4f);
    driver.SteerTo(x, 10.0f);
    driver.SteerTo(dropX + play.Jitter(0.3f), 10.0f);
    driver.TapGrab();
    driver.Wait(settle);
}

}  // namespace levels_test
