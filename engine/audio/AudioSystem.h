#pragma once
#include "engine/core/WorldSystem.h"

namespace engine {

// Advances the audio manager's voices, fades and playlist once a frame, in
// real time, after the behaviours' every-frame callbacks.
class AudioSystem : public WorldSystem {
public:
    void OnUpdate() override;
};

}  // namespace engine
