#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"

#include <string>
#include <vector>

class Cargo;
namespace engine {
class Collider;
}

// The volume under a magnet's face: cargo that touches it is stuck to the
// magnet a second later, and dropped again at the next press or when it is
// pulled away from the volume.
class GrabberMachineMagnetObjectStabilizer : public engine::Behaviour {
public:
    bool overrideRotation = false;
    engine::Vector3 rotation{0.0f};

    static void Describe(engine::TypeInfo<GrabberMachineMagnetObjectStabilizer>& t);

    bool isActive() const { return _isActive; }
    bool selectA() const { return _selectA; }
    bool selectB() const { return _selectB; }
    // Caught cargo that still exists, in order of catching.
    std::vector<Cargo*> Cargos() const;

    void SetSelective(bool isSelective, const std::string& a, const std::string& b);
    void SetActive(bool isActive);
    void SetKinematic();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ReleaseAll();
    bool Holds(const Cargo& cargo) const;

    std::vector<engine::Ref<Cargo>> _cargos;
    bool _isActive = false;
    engine::Vector3 _originalScale{1.0f};
    bool _isSelective = false;
    std::string _selectionA;
    std::string _selectionB;
    bool _selectA = false;
    bool _selectB = false;
    engine::Ref<engine::Collider> _collider;
};
