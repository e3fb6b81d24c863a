/*
 * Plays a set of particle effects after a delay, drawn by a camera of their own over the main one.
 * Start puts that camera on the main camera's stack, and PlayEffects switches it on and schedules
 * the particles.
 */
#include "framework/utilities/Confetti.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"

#include <algorithm>

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Brackwell::Effects {

void Confetti::Describe(engine::TypeInfo<Confetti>& t) {
    t.Field("confettiCam", &Confetti::confettiCam)
        .Field("effects", &Confetti::effects)
        .Field("delay", &Confetti::delay)
        .Operation("PlayEffects", &Confetti::PlayEffects);
}

void Confetti::OnEnable() {
    // The extra camera stays off until PlayEffects needs it, and enabling this component again
    // switches it back off.
    if (confettiCam) confettiCam->SetActive(false);
}

void Confetti::Start() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        CustomLogger::LogWarning(this, "No main camera to draw the confetti over.");
        return;
    }
    // Another overlay is already stacked: the scene has its own arrangement.
    const bool stacked = std::any_of(main->cameraStack.begin(), main->cameraStack.end(),
                                     [](const engine::Ref<engine::Camera>& c) { return static_cast<bool>(c); });
    // Empty handles in the stack do not count, so a list holding nothing but those still receives
    // the confetti camera.
    if (stacked) return;
    engine::Camera* own = confettiCam ? confettiCam->GetComponent<engine::Camera>() : nullptr;
    if (!own) {
        CustomLogger::LogWarning(this, "The confetti camera object is missing or has no Camera.");
        return;
    }
    main->cameraStack.push_back(engine::Ref<engine::Camera>(own));
}

void Confetti::PlayEffects() {
    if (confettiCam) confettiCam->SetActive(true);
    // The last argument selects real time, so the confetti also plays while the game is paused.
    engine::Tweens::DelayedCall(delay, [this] { PlayParticles(); }, true).SetOwner(*this);
}

void Confetti::PlayParticles() {
    for (auto& effect : effects)
        if (effect) effect->Play();
}

}  // namespace Brackwell::Effects

ENGINE_COMPONENT(Brackwell::Effects::Confetti)
