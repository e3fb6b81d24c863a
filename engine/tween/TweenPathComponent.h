#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

#include <string>
#include <vector>

namespace engine {

// Moves its object along designer-placed waypoints. The waypoints are plain
// data the game may edit in place (change one, append one): the tween is
// built from them the first time it is asked for (GetTween or Play), so
// settings changed before then count. Set `isSpeedBased` to read `duration`
// as units per second.
class TweenPathComponent : public Behaviour {
public:
    std::vector<Vector3> waypoints;  // world space, or the parent's space with `isLocal`
    bool isLocal = false;
    float duration = 1.0f;
    bool isSpeedBased = false;
    float delay = 0.0f;
    Ease ease = Ease::Unset;
    PathType pathType = PathType::CatmullRom;
    PathMode pathMode = PathMode::Full3D;
    int resolution = 10;
    bool lookAhead = false;
    float lookAheadAmount = 0.1f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool autoPlay = false;  // play at the first frame
    bool autoKill = true;   // off: the finished tween stays for Restart
    std::string id;
    PersistentEvent onStart;
    PersistentEvent onComplete;

    static void Describe(TypeInfo<TweenPathComponent>& type);

    // The path's tween, built (paused) from the current settings on first use.
    // Callbacks added to it replace the component's own, which raise
    // onStart and onComplete.
    TweenHandle GetTween();
    // Builds the tween if needed and plays it (from where it is).
    void Play();
    void Pause();
    void Rewind();
    void Restart();
    void Kill();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    TweenHandle _tween;
};

}  // namespace engine
