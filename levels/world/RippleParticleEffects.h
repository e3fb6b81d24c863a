#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/utilities/ObjectPoolUtility.h"

namespace Effects {

class RippleShaderEffects;

// The water's answer to what touches it: floating cargo is switched in and
// out of the water, and pooled ripples spread where cargo falls in or where
// the grabber's head dips into it.
class RippleParticleEffects : public engine::Behaviour {
public:
    enum class RippleSize { Small = 0, Large = 1 };

    int smallPoolInitialCount = 5;
    int mediumPoolInitialCount = 5;
    engine::Ref<Utilities::ObjectPoolUtility> smallRipplePool;
    engine::Ref<Utilities::ObjectPoolUtility> mediumRipplePool;

    static void Describe(engine::TypeInfo<RippleParticleEffects>& t);

    bool initialized() const { return _initialized; }
    engine::Transform* effectsParent() const { return _effectsParent.get(); }
    engine::Vector3 lastCollisionPoint() const { return _lastCollisionPoint; }

    void OnCargoEnter(engine::Collider& col, bool enter);
    void ShowRippleEffect(engine::Vector3 position, RippleSize rippleSize);
    void SetInitialPool();
    void Initialize();

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Transform> _effectsParent;
    engine::Vector3 _lastCollisionPoint{0.0f};
    engine::Ref<RippleShaderEffects> _shaderEffects;
    bool _initialized = false;
};

}  // namespace Effects

template <>
struct engine::EnumNames<Effects::RippleParticleEffects::RippleSize> {
    static constexpr std::array<const char*, 2> names{"Small", "Large"};
};
