/*
 * Builds tweens and hands them to the current TweenManager, which takes ownership and gives back a
 * reference that is wrapped in a handle. The rotation punch and shake first convert their
 * quaternion accessors to Euler ones and then reuse the vector versions. The control calls forward
 * to the manager, which looks tweens up by id or by address. The only state kept here is the
 * default ease, which is reset for each game.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/RunState.h"
#include "engine/tween/DelayedCall.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/PunchTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTweener.h"

namespace engine {
namespace {

Ease g_defaultEase = Eases::kLibraryDefault;

// Rotation punches and shakes work on Euler angles around the start rotation.
struct EulerAdapter {
    std::function<Quaternion()> getter;
    std::function<void(const Quaternion&)> setter;
    std::function<Vector3()> Get() const {
        // The closure takes its own copy of the getter, because the adapter is a local of
        // PunchRotation or ShakeRotation and is gone once they return.
        auto g = getter;
        // Without a getter the rotation reads as zero angles; calling an empty std::function would
        // throw.
        return [g] { return g ? EulerFromQuaternion(g()) : Vector3{0.0f}; };
    }
    std::function<void(const Vector3&)> Set() const {
        auto s = setter;
        return [s](const Vector3& euler) { if (s) s(QuaternionFromEuler(euler)); };
    }
};

}  // namespace

// The manager owns the tween from here on; callers keep only the handle.
TweenHandle Tweens::Add(std::unique_ptr<Tween> tween) { return TweenHandle(&TweenManager::Get().Add(std::move(tween))); }

TweenHandle Tweens::Rotate(Getter<Quaternion> getter, Setter<Quaternion> setter, const Vector3& endEuler,
                           float duration, RotateMode mode) {
    return Add(std::make_unique<RotationTweener>(std::move(getter), std::move(setter), endEuler, duration, mode));
}

TweenHandle Tweens::Punch(Getter<Vector3> getter, Setter<Vector3> setter, const Vector3& punch, float duration,
                          int vibrato, float elasticity) {
    return Add(std::make_unique<PunchTweener>(std::move(getter), std::move(setter), punch, duration, vibrato,
                                              elasticity));
}

TweenHandle Tweens::PunchRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, const Vector3& punch,
                                  float duration, int vibrato, float elasticity) {
    EulerAdapter a{std::move(getter), std::move(setter)};
    return Punch(a.Get(), a.Set(), punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, const Vector3& strength,
                          int vibrato, float randomness, bool fadeOut, bool snapping) {
    // The manager is fetched once, as it both supplies the seed and receives the tween.
    TweenManager& m = TweenManager::Get();
    return TweenHandle(&m.Add(std::make_unique<ShakeTweener>(std::move(getter), std::move(setter), duration,
                                                             strength, vibrato, randomness, fadeOut, snapping,
                                                             m.NextSeed())));
}

TweenHandle Tweens::ShakeRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, float duration,
                                  const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    EulerAdapter a{std::move(getter), std::move(setter)};
    // The final argument turns snapping off, a Shake option that ShakeRotation does not offer.
    return Shake(a.Get(), a.Set(), duration, strength, vibrato, randomness, fadeOut, false);
}

TweenHandle Tweens::Path(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> waypoints,
                         float duration, const PathOptions& options, std::function<void(const Quaternion&)> orient) {
    return Add(std::make_unique<PathTweener>(std::move(getter), std::move(setter), std::move(waypoints), duration,
                                             options, std::move(orient)));
}

SequenceHandle Tweens::NewSequence() { return SequenceHandle(&TweenManager::Get().Add(std::make_unique<Sequence>())); }

TweenHandle Tweens::DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale) {
    // The `engine::` prefix is needed: inside Tweens the bare name means this member function, not
    // the tween class.
    TweenHandle h = Add(std::make_unique<engine::DelayedCall>(seconds, std::move(callback)));
    h.SetIgnoreTimeScale(ignoreTimeScale);
    return h;
}

int Tweens::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }
// The cast picks the address overload; passing `target` itself would call this function again
// without end. The key is the address of the Object part of the target, which can differ from the
// address of a derived class with several bases.
int Tweens::Kill(const Object& target, bool complete) { return Kill(static_cast<const void*>(&target), complete); }
int Tweens::Kill(const void* key, bool complete) { return TweenManager::Get().KillTarget(key, complete); }
int Tweens::Kill(const std::string& id, bool complete) { return TweenManager::Get().KillId(id, complete); }
bool Tweens::IsTweening(const Object& target) { return IsTweening(static_cast<const void*>(&target)); }
bool Tweens::IsTweening(const void* key) { return TweenManager::Get().IsTweening(key); }
bool Tweens::IsTweening(const std::string& id) { return TweenManager::Get().IsTweening(id); }

// Pause, Play and Complete each run a TweenControl call on the tweens that ForTarget finds under
// the object's address; unlike Kill, they have no form that takes an id.
int Tweens::Pause(const Object& target) {
    return TweenManager::Get().ForTarget(&target, [](Tween& t) { TweenControl::Pause(t); });
}
int Tweens::Play(const Object& target) {
    return TweenManager::Get().ForTarget(&target, [](Tween& t) { TweenControl::Play(t); });
}
int Tweens::Complete(const Object& target) {
    return TweenManager::Get().ForTarget(&target, [](Tween& t) { TweenControl::Complete(t); });
}

void Tweens::SetCapacity(int tweens, int sequences) { TweenManager::Get().SetCapacity(tweens, sequences); }
int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }

Ease Tweens::DefaultEase() { return g_defaultEase; }
// Unset stands for the library default and is replaced before it is stored.
void Tweens::SetDefaultEase(Ease ease) { g_defaultEase = ease == Ease::Unset ? Eases::kLibraryDefault : ease; }

}  // namespace engine

// Each game starts with the library's own default ease.
ENGINE_RUN_STATE([] { engine::Tweens::SetDefaultEase(engine::Ease::Unset); })
