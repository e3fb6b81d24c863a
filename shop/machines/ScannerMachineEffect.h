#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/machines/MachineEffect.h"

#include <vector>

// A scanner bar that sweeps to and fro over each product, shown only while
// it sweeps.
class ScannerMachineEffect : public MachineEffect {
public:
    // Designer-set.
    float moveDistance = 1.0f;  // one sweep along world x
    float moveSpeed = 5.0f;     // units per second
    int moveCount = 2;          // sweeps, each reversing the last
    std::vector<engine::Ref<engine::Renderer>> renderers;

    // Deactivate is left as the base's, which does nothing: the bar hides
    // itself when its sweeps end.
    void Activate() override;
    void SetSpeed(float speed) { _currentSpeed = speed; }
    float CurrentSpeed() const { return _currentSpeed; }

    static void Describe(engine::TypeInfo<ScannerMachineEffect>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Hide();
    void EnableRenderer(bool enable);
    void OnShopLevelEnded();

    engine::Vector3 _origin{0.0f};
    float _currentSpeed = 0.0f;
};
