#pragma once
#include "engine/core/Math.h"
#include "engine/core/PersistentEvent.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/TweenHandle.h"
#include "framework/tween/TweenType.h"

#include <array>
#include <string>

namespace engine {
class Transform;
class Renderer;
class CanvasGroup;
class Image;
}  // namespace engine

namespace Brackwell::Utilities::Tween {

// One tween described by the designer: what it animates, towards what, how
// long, with which delay, ease and loops, and which wired calls it fires.
// It is built on the first Play and then kept (it survives its completion),
// so later plays restart the same tween; once something kills it, the next
// Play builds a fresh one from the current settings.
//
// A setup lives in a TweenGroup's list and its tween calls back into it:
// do not resize a group's lists once they have been played.
struct TweenSetup {
    enum class TransitionType { To, From };

    engine::Color GUIColor = engine::Color::White();  // the editor panel's colour
    std::string id = "DescriptiveLabel";               // a designer's label, not a tween id
    TweenType type = TweenType::Move;
    engine::Ref<engine::Transform> tweenerTransform;
    engine::Ref<engine::Renderer> tweenerRenderer;  // its own material copy is animated
    engine::Ref<engine::CanvasGroup> tweenerCanvasGroup;
    engine::Ref<engine::Image> tweenerImage;
    bool uniformScale = true;
    TransitionType transition = TransitionType::To;
    engine::Vector3 targetVector3{0.0f};
    float targetFloat = 0.0f;
    engine::Color targetColor = engine::Color::White();
    engine::Ref<engine::Transform> pathParent;
    engine::RotateMode rotateMode = engine::RotateMode::Shortest;
    int vibrato = 10;
    engine::PathType pathType = engine::PathType::CatmullRom;
    float duration = 1.0f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::Linear;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool loop = false;
    int loopCount = 0;  // runs when `loop` is set; -1 for ever
    engine::LoopType loopType = engine::LoopType::Restart;
    bool tweenCallback = false;
    engine::PersistentEvent onStart, onUpdate, onStepComplete, onComplete;

    static void Describe(engine::TypeInfo<TweenSetup>& type);

    // Restarts the kept tween from its start (delay included), or builds and
    // plays a new one. `owner` is the component the setup belongs to: the
    // tween's calls stop with it, and warnings name it.
    void Play(const engine::Object* owner = nullptr);
    void Pause();
    void Resume();
    void Rewind();
    void ResetState() { Rewind(); }
    void Kill();
    void ToggleUniformScale();

    // The kept tween; inactive before the first Play and once killed.
    engine::TweenHandle tween() const { return _tween.handle; }
    bool HasTween() const { return _tween.handle.IsActive(); }
    // (x, y, z) = targetFloat with uniformScale, else targetVector3.
    engine::Vector3 ScaleValue() const;

private:
    // Copies of a setup (a template instance) start without a tween.
    struct KeptTween {
        engine::TweenHandle handle;
        KeptTween() = default;
        KeptTween(const KeptTween&) {}
        KeptTween& operator=(const KeptTween&) { return *this; }
    };

    engine::TweenHandle Build(const engine::Object* owner);
    engine::TweenHandle Animate(const engine::Object* owner);
    engine::TweenHandle AnimateRenderer(const engine::Object* owner);
    void Warn(const engine::Object* owner, const std::string& what) const;

    KeptTween _tween;
};

}  // namespace Brackwell::Utilities::Tween

template <>
struct engine::EnumNames<Brackwell::Utilities::Tween::TweenSetup::TransitionType> {
    static constexpr std::array<const char*, 2> names{"To", "From"};
};
