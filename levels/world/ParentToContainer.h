#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TypeRegistry.h"

// A trigger zone that hangs loose objects under the cargo generator's object
// while they are inside it, and lets them loose again when they leave.
class ParentToContainer : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ParentToContainer>& t);

    engine::GameObject* cargoGenerator() const { return _cargoGenerator.get(); }

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::GameObject> _cargoGenerator;
};
