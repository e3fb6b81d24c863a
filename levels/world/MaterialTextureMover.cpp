/*
 * Scrolls a material's texture with one endless, linear tween that is started from Start or
 * through the MoveOffset operation. MoveOffset fetches the material from the mesh renderer beside
 * it, and gives up with a warning if there is none. The tween then adds `offset` to the texture
 * offset once per loop, with this component as its target.
 */
#include "levels/world/MaterialTextureMover.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"

void MaterialTextureMover::Describe(engine::TypeInfo<MaterialTextureMover>& t) {
    t.Base<engine::Behaviour>()
        .Field("offset", &MaterialTextureMover::offset)
        .Field("speed", &MaterialTextureMover::speed)
        .Operation("MoveOffset", &MaterialTextureMover::MoveOffset);
}

void MaterialTextureMover::Start() { MoveOffset(); }

void MaterialTextureMover::MoveOffset() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    _material = renderer ? renderer->material() : nullptr;
    if (!_material) {
        Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "No mesh renderer with a material: nothing scrolls");
        return;
    }
    // The lambdas capture this local reference and not `this`, so they never reach into the
    // component; both test it before use.
    engine::Ref<engine::Material> m = _material;
    // Speed-based: one loop lasts |offset| / speed seconds (about 34 s with
    // the defaults).
    engine::Tweens::To<engine::Vector2>(
        [m] { return m ? m->mainTextureOffset() : engine::Vector2(0.0f); },
        [m](const engine::Vector2& o) {
            if (m) m->SetMainTextureOffset(o);
        },
        offset, speed)
        .SetRelative()
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetTarget(*this);
}

ENGINE_COMPONENT(MaterialTextureMover)
