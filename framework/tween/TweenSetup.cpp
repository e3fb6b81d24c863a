/*
 * Turns one designer-made description into a running tween and steers it afterwards. Play restarts
 * the kept handle while it is active; otherwise Build gets the bare tween from Animate, or from
 * AnimateRenderer for renderer types, and adds timing, loops, owner, callbacks and direction. A
 * missing target or an unknown type logs a warning and yields an empty handle. Values such as
 * duration and ease are read while building, so an edit to them needs a Kill before the next Play
 * to show.
 */
#include "framework/tween/TweenSetup.h"

#include "engine/scene/FieldTraits.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/CustomLogger.h"

#include <vector>

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Brackwell::Utilities::Tween {

namespace {
// A punch always springs with this many vibrations, whatever the vibrato says.
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
constexpr float kShakeRandomness = 90.0f;
constexpr int kPathResolution = 10;
}  // namespace

// The kept tween is not registered: it is runtime state, built again from the fields listed here.
void TweenSetup::Describe(engine::TypeInfo<TweenSetup>& t) {
    t.Field("GUIColor", &TweenSetup::GUIColor)
        .Field("id", &TweenSetup::id)
        .Field("type", &TweenSetup::type)
        .Field("tweenerTransform", &TweenSetup::tweenerTransform)
        .Field("tweenerRenderer", &TweenSetup::tweenerRenderer)
        .Field("tweenerCanvasGroup", &TweenSetup::tweenerCanvasGroup)
        .Field("tweenerImage", &TweenSetup::tweenerImage)
        .Field("uniformScale", &TweenSetup::uniformScale)
        .Field("transition", &TweenSetup::transition)
        .Field("targetVector3", &TweenSetup::targetVector3)
        .Field("targetFloat", &TweenSetup::targetFloat)
        .Field("targetColor", &TweenSetup::targetColor)
        .Field("pathParent", &TweenSetup::pathParent)
        .Field("rotateMode", &TweenSetup::rotateMode)
        .Field("vibrato", &TweenSetup::vibrato, {0, 1000})
        .Field("pathType", &TweenSetup::pathType)
        .Field("duration", &TweenSetup::duration)
        .Field("delay", &TweenSetup::delay)
        .Field("ease", &TweenSetup::ease)
        .Field("ignoreTimeScale", &TweenSetup::ignoreTimeScale)
        .Field("relative", &TweenSetup::relative)
        .Field("loop", &TweenSetup::loop)
        .Field("loopCount", &TweenSetup::loopCount)
        .Field("loopType", &TweenSetup::loopType)
        .Field("tweenCallback", &TweenSetup::tweenCallback)
        .Field("onStart", &TweenSetup::onStart)
        .Field("onUpdate", &TweenSetup::onUpdate)
        .Field("onStepComplete", &TweenSetup::onStepComplete)
        .Field("onComplete", &TweenSetup::onComplete);
}

// With uniformScale and a targetFloat of 2 this gives (2, 2, 2) and targetVector3 is ignored. The
// three scale types read their value through here; moves, rotations and the other shakes use
// targetVector3 directly.
engine::Vector3 TweenSetup::ScaleValue() const {
    return uniformScale ? engine::Vector3{targetFloat, targetFloat, targetFloat} : targetVector3;
}

void TweenSetup::Play(const engine::Object* owner) {
    if (_tween.handle.IsActive()) {
        // The kept tween runs again as it was built; the settings are not reread.
        _tween.handle.Restart();
        return;
    }
    // A failed Build leaves the handle empty, so the next Play tries again and repeats the warning
    // until the setup is complete.
    _tween.handle = Build(owner);
}

void TweenSetup::Pause() {
    if (_tween.handle.IsPlaying()) _tween.handle.Pause();
}

void TweenSetup::Resume() { _tween.handle.Play(); }

void TweenSetup::Rewind() { _tween.handle.Rewind(); }

// Dropping the handle after the kill makes HasTween false, which sends the next Play down the
// building path instead of the restart.
void TweenSetup::Kill() {
    _tween.handle.Kill();
    _tween.handle.Reset();
}

// Works one way only: the flag is cleared for types that are not scales, and a scale type keeps
// whatever it had.
void TweenSetup::ToggleUniformScale() {
    if (!IsScaleType(type)) uniformScale = false;
}

void TweenSetup::Warn(const engine::Object* owner, const std::string& what) const {
    // The type is checked as a number before its name is looked up, since the name table holds
    // entries 0 to 14 only. A stored value of 15 is reported as "number 15" instead of reading
    // past the table.
    const int number = static_cast<int>(type);
    const std::string typeName = number >= 0 && number < kTweenTypeCount ? engine::EnumToString(type)
                                                                          : "number " + std::to_string(number);
    CustomLogger::LogWarning(owner, "Tween setup \"" + id + "\" (" + typeName + ") " + what + ": nothing is played.");
}

// Makes the bare tween for the type, without delay, ease or loops. The target checks come before
// the switch, so its cases can use their target without testing it again; only Path has a second
// reference to check.
engine::TweenHandle TweenSetup::Animate(const engine::Object* owner) {
    using engine::TransformTweens;
    const TweenTargetKind kind = TargetKindOf(type);
    if (kind == TweenTargetKind::None) {
        Warn(owner, "has an unknown type");
        return {};
    }
    if (kind == TweenTargetKind::Transform && !tweenerTransform) {
        Warn(owner, "has no tweenerTransform");
        return {};
    }
    if (kind == TweenTargetKind::CanvasGroup && !tweenerCanvasGroup) {
        Warn(owner, "has no tweenerCanvasGroup");
        return {};
    }
    if (kind == TweenTargetKind::Image && !tweenerImage) {
        Warn(owner, "has no tweenerImage");
        return {};
    }
    // Renderer types leave here and check their own target, which is why the switch below has no
    // case for them.
    if (kind == TweenTargetKind::Renderer) return AnimateRenderer(owner);

    // Null is possible here for canvas group and image types. Only the transform cases dereference
    // it, and the check above has already turned those away when it is missing.
    engine::Transform* tr = tweenerTransform.get();
    switch (type) {
        case TweenType::Move: return TransformTweens::Move(*tr, targetVector3, duration);
        case TweenType::LocalMove: return TransformTweens::LocalMove(*tr, targetVector3, duration);
        case TweenType::Rotate: return TransformTweens::Rotate(*tr, targetVector3, duration, rotateMode);
        case TweenType::LocalRotate: return TransformTweens::LocalRotate(*tr, targetVector3, duration, rotateMode);
        case TweenType::Scale: return TransformTweens::Scale(*tr, ScaleValue(), duration);
        case TweenType::PunchScale:
            return TransformTweens::PunchScale(*tr, ScaleValue(), duration, kPunchVibrato, kPunchElasticity);
        case TweenType::ShakePosition:
            // The shakes take the duration before the vector, the reverse of the moves and
            // rotations above.
            return TransformTweens::ShakePosition(*tr, duration, targetVector3, vibrato, kShakeRandomness, false, true);
        case TweenType::ShakeRotation:
            return TransformTweens::ShakeRotation(*tr, duration, targetVector3, vibrato, kShakeRandomness, true);
        case TweenType::ShakeScale:
            return TransformTweens::ShakeScale(*tr, duration, ScaleValue(), vibrato, kShakeRandomness, true);
        case TweenType::Path: {
            if (!pathParent) {
                Warn(owner, "has no pathParent");
                return {};
            }
            std::vector<engine::Vector3> points;
            // The children's world positions are copied in child order when the tween is built, so
            // moving a child later does not bend the path of a kept tween.
            for (engine::Transform* child : pathParent->children()) points.push_back(child->position());
            engine::PathOptions options;
            options.type = pathType;
            options.mode = engine::PathMode::Full3D;
            options.resolution = kPathResolution;
            return TransformTweens::Path(*tr, std::move(points), duration, options);
        }
        case TweenType::FadeCanvasGroup: {
            // The lambdas capture the object itself and not the setup's reference, so assigning
            // another canvas group later does not redirect a kept tween. SetTarget ties the tween
            // to that object, which the lambdas need alive at each step. The image cases below
            // follow the same pattern.
            engine::CanvasGroup* group = tweenerCanvasGroup.get();
            return engine::Tweens::To<float>([group] { return group->alpha(); },
                                             [group](const float& a) { group->SetAlpha(a); }, targetFloat, duration)
                .SetTarget(*group);
        }
        case TweenType::FadeImage: {
            engine::Image* image = tweenerImage.get();
            return engine::Tweens::To<float>([image] { return image->color().a; },
                                             [image](const float& a) { image->SetAlpha(a); }, targetFloat, duration)
                .SetTarget(*image);
        }
        case TweenType::ColorImage: {
            engine::Image* image = tweenerImage.get();
            return engine::Tweens::To<engine::Color>([image] { return image->color(); },
                                                     [image](const engine::Color& c) { image->SetColor(c); },
                                                     targetColor, duration)
                .SetTarget(*image);
        }
        // Unknown numbers and renderer types have returned before the switch, so this only
        // completes it.
        default: return {};
    }
}

// Expects one of the two renderer types: whatever is not FadeRenderer is treated as a colour
// tween.
engine::TweenHandle TweenSetup::AnimateRenderer(const engine::Object* owner) {
    if (!tweenerRenderer) {
        Warn(owner, "has no tweenerRenderer");
        return {};
    }
    // The renderer's own copy: the tween changes this one object only. The
    // copy is the target, so the tween dies with it.
    engine::Material* material = tweenerRenderer->material();
    if (type == TweenType::FadeRenderer) {
        return engine::Tweens::To<float>([material] { return material->color().a; },
                                         [material](const float& a) {
                                             // The colour is read afresh at each step and only its
                                             // alpha replaced, so red, green and blue set
                                             // elsewhere during the fade are kept. Opaque red (1,
                                             // 0, 0, 1) at alpha 0.5 becomes (1, 0, 0, 0.5).
                                             engine::Color c = material->color();
                                             c.a = a;
                                             material->SetColor(c);
                                         },
                                         targetFloat, duration)
            .SetTarget(*material);
    }
    // This writes all four channels, alpha included, so it competes with a fade running on the
    // same material.
    return engine::Tweens::To<engine::Color>([material] { return material->color(); },
                                             [material](const engine::Color& c) { material->SetColor(c); },
                                             targetColor, duration)
        .SetTarget(*material);
}

// The empty handle must be caught first, as every later step configures an existing tween.
engine::TweenHandle TweenSetup::Build(const engine::Object* owner) {
    engine::TweenHandle tween = Animate(owner);
    if (!tween) return {};

    // Kept after completion so the next Play restarts it.
    tween.SetAutoKill(false).SetDelay(delay).SetEase(ease).SetRelative(relative).SetIgnoreTimeScale(ignoreTimeScale);
    // With loop off, loopCount and loopType are not applied at all, whatever they hold.
    if (loop) tween.SetLoops(loopCount, loopType);
    if (owner) tween.SetOwner(*owner);
    // The flag is read once, at build time, so switching it later does not affect a kept tween.
    // The events are reached through the setup on each call, so changes to their wiring do take
    // effect.
    if (tweenCallback) {
        // The setup outlives its tween as long as the owner does (see SetOwner).
        tween.OnStart([this] { onStart.Invoke(); })
            .OnUpdate([this] { onUpdate.Invoke(); })
            .OnStepComplete([this] { onStepComplete.Invoke(); })
            .OnComplete([this] { onComplete.Invoke(); });
    }
    // The same relative flag is passed on here, so a From tween treats its value as an offset
    // exactly when the setup is relative.
    if (transition == TransitionType::From) tween.From(relative);
    return tween;
}

}  // namespace Brackwell::Utilities::Tween

ENGINE_STRUCT(Brackwell::Utilities::Tween::TweenSetup)
