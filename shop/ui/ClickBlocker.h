#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace UI::Shop {

// Keeps a blocking object over the one spot an onboarding hint points at and
// parks it far off screen otherwise. The first hint shown keeps it.
class ClickBlocker : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _blocker;               // designer-set
    engine::Vector3 _origPosition{10000.0f, 0.0f, 0.0f};  // world resting place

    void SetNewPosition(engine::Vector3 position);
    void ResetPosition();
    bool IsActive() const { return _isActive; }

    static void Describe(engine::TypeInfo<ClickBlocker>& type);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isActive = false;
};

}  // namespace UI::Shop
