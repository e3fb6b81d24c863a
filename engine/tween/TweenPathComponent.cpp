/*
 * Exposes a waypoint path and its playback controls to the type registry and runs one cached tween
 * built from those settings. Play and Restart fetch the tween through GetTween, which builds it on
 * first need, while Pause and Rewind use the handle as it stands and build nothing. Kill empties
 * the handle, so a later Play builds a new tween from the settings of that moment.
 */
#include "engine/tween/TweenPathComponent.h"

#include "engine/core/Transform.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"

namespace engine {

void TweenPathComponent::Describe(TypeInfo<TweenPathComponent>& type) {
    type.Base<Behaviour>()
        .Field("waypoints", &TweenPathComponent::waypoints)
        .Field("isLocal", &TweenPathComponent::isLocal)
        .Field("duration", &TweenPathComponent::duration)
        .Field("isSpeedBased", &TweenPathComponent::isSpeedBased)
        .Field("delay", &TweenPathComponent::delay)
        .Field("ease", &TweenPathComponent::ease)
        .Field("pathType", &TweenPathComponent::pathType)
        .Field("pathMode", &TweenPathComponent::pathMode)
        .Field("resolution", &TweenPathComponent::resolution)
        .Field("lookAhead", &TweenPathComponent::lookAhead)
        .Field("lookAheadAmount", &TweenPathComponent::lookAheadAmount)
        .Field("loops", &TweenPathComponent::loops)
        .Field("loopType", &TweenPathComponent::loopType)
        .Field("relative", &TweenPathComponent::relative)
        .Field("ignoreTimeScale", &TweenPathComponent::ignoreTimeScale)
        .Field("autoPlay", &TweenPathComponent::autoPlay)
        .Field("autoKill", &TweenPathComponent::autoKill)
        .Field("id", &TweenPathComponent::id)
        .Field("onStart", &TweenPathComponent::onStart)
        .Field("onComplete", &TweenPathComponent::onComplete)
        .Operation("Play", &TweenPathComponent::Play)
        .Operation("Pause", &TweenPathComponent::Pause)
        .Operation("Rewind", &TweenPathComponent::Rewind)
        .Operation("Restart", &TweenPathComponent::Restart)
        .Operation("Kill", &TweenPathComponent::Kill);
}

// The settings are read only when the tween is built. While the cached handle tests true, a
// changed duration or ease has no effect until Kill is called.
TweenHandle TweenPathComponent::GetTween() {
    if (_tween) return _tween;
    PathOptions options;
    options.type = pathType;
    options.mode = pathMode;
    options.resolution = resolution;
    options.lookAhead = lookAhead;
    options.lookAheadAmount = lookAheadAmount;
    Transform& t = transform();
    _tween = isLocal ? TransformTweens::LocalPath(t, waypoints, duration, options)
                     : TransformTweens::Path(t, waypoints, duration, options);
    // Both lambdas hold a bare `this`, so the tween must not outlive the component; the owner set
    // here and the Kill in OnDestroy tie the two together.
    _tween.SetOwner(*this)
        .SetDelay(delay)
        .SetEase(ease)
        .SetSpeedBased(isSpeedBased)
        .SetRelative(relative)
        .SetLoops(loops, loopType)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .SetAutoKill(autoKill)
        .SetId(id)
        .OnStart([this] { onStart.Invoke(); })
        .OnComplete([this] { onComplete.Invoke(); });
    // Paused at once, so that asking for the handle starts no motion; Play sets it going.
    _tween.Pause();
    return _tween;
}

void TweenPathComponent::Play() { GetTween().Play(); }
void TweenPathComponent::Pause() { _tween.Pause(); }
void TweenPathComponent::Rewind() { _tween.Rewind(); }
void TweenPathComponent::Restart() { GetTween().Restart(); }

void TweenPathComponent::Kill() {
    // Kill comes first because it needs the handle that Reset empties.
    _tween.Kill();
    _tween.Reset();
}

void TweenPathComponent::Start() {
    if (autoPlay) Play();
}

void TweenPathComponent::OnDestroy() { Kill(); }

}  // namespace engine

ENGINE_COMPONENT(engine::TweenPathComponent)
