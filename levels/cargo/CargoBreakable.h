#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "levels/cargo/IBreakable.h"

#include <string>
#include <vector>

class Cargo;
namespace engine {
class PhysicMaterial;
}

namespace Cargos {

// Delivered cargo that bursts: a moment after its success the pieces below
// its intact body fall free and shrink away, and the level's emitters of the
// same id answer with debris.
class CargoBreakable : public engine::Behaviour, public IBreakable {
public:
    std::string id;
    engine::Ref<engine::Transform> solidObject;
    float breakDelay = 2.0f;
    engine::Vector2 scaleDownTargetMultiplier{0.2f, 0.35f};
    float scaleDownDelay = 2.0f;
    float scaleDownDuration = 3.0f;
    bool disableOnScaleDownComplete = true;

    static void Describe(engine::TypeInfo<CargoBreakable>& t);

    bool isBroken() const { return _isBroken; }
    // The pieces (and the intact body first), as found at the first frame.
    std::vector<engine::Transform*> Children() const;

    void Break() override;
    void EnableParts();

protected:
    void Awake() override;
    void Start() override;

private:
    void PreparePiece(engine::Transform& piece, float mass, const engine::Ref<engine::PhysicMaterial>& material);

    std::vector<engine::Ref<engine::Transform>> _children;
    engine::Ref<Cargo> _cargo;
    bool _isBroken = false;
};

}  // namespace Cargos
