/*
 * Runs a scanner bar's sweep as a looping tween on its own transform. Start records the position
 * and speed that Activate uses, so it has to run before the first Activate. Each Activate shows
 * the renderers and replaces a sweep still running; completion leads to Hide.
 */
#include "shop/machines/ScannerMachineEffect.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/events/ShopEvents.h"

using ::Events::ShopEvents;

void ScannerMachineEffect::Describe(engine::TypeInfo<ScannerMachineEffect>& type) {
    type.Base<MachineEffect>()
        .Field("moveDistance", &ScannerMachineEffect::moveDistance)
        .Field("moveSpeed", &ScannerMachineEffect::moveSpeed)
        .Field("moveCount", &ScannerMachineEffect::moveCount)
        .Field("renderers", &ScannerMachineEffect::renderers);
}

void ScannerMachineEffect::OnEnable() { ShopEvents::OnShopInactive.Add(this, &ScannerMachineEffect::OnShopLevelEnded); }

void ScannerMachineEffect::OnDisable() {
    ShopEvents::OnShopInactive.Remove(this, &ScannerMachineEffect::OnShopLevelEnded);
}

void ScannerMachineEffect::Start() {
    _origin = transform().position();
    _currentSpeed = moveSpeed;
    Hide();
}

void ScannerMachineEffect::Activate() {
    EnableRenderer(true);
    if (engine::Tweens::IsTweening(transform())) engine::Tweens::Kill(transform());
    // The move is relative: restarted 0.4 units into a sweep of 1, it would run from 0.4 to 1.4.
    transform().SetPosition(_origin);
    // Speed-based, so the third argument is a speed: 1 unit at 5 takes 0.2 s, and two yoyo loops
    // take 0.4 s and end back at _origin.
    engine::TransformTweens::MoveX(transform(), moveDistance, _currentSpeed)
        .SetRelative()
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetLoops(moveCount, engine::LoopType::Yoyo)
        .SetId("MachineScanEffect")
        .OnComplete([this] { Hide(); });
}

void ScannerMachineEffect::Hide() {
    if (engine::Tweens::IsTweening(transform())) engine::Tweens::Kill(transform());
    EnableRenderer(false);
}

void ScannerMachineEffect::EnableRenderer(bool enable) {
    // The list ends at its first missing entry.
    for (const auto& renderer : renderers) {
        if (!renderer) break;
        renderer->SetEnabled(enable);
    }
}

void ScannerMachineEffect::OnShopLevelEnded() { engine::Tweens::Kill(transform()); }

ENGINE_COMPONENT(ScannerMachineEffect)
