#pragma once
#include "engine/scene/TypeRegistry.h"
#include "levels/cargo/CargoGoal.h"

#include <string>

// A goal that takes one kind of cargo at a time: the level's cargo is split
// into batches (one per child of `containerParent`), each of the next kind of
// the level's template list.
class CargoGoalSelective : public CargoGoal {
public:
    engine::Ref<engine::Transform> containerParent;

    static void Describe(engine::TypeInfo<CargoGoalSelective>& t);

    const std::string& requirementID() const { return _requirementID; }
    int requiredAmount() const { return _requiredAmount; }
    int currentCount() const { return _currentCount; }

protected:
    void Start() override;
    bool OnGoal(Cargo& cargo) override;

private:
    void InitRequirement();
    void ChangeRequirement();
    void TakeRequirement();

    engine::Ref<engine::GameObject> _required;
    std::string _requirementID;
    int _cargoIndex = 0;
    int _requiredAmount = 0;
    int _currentCount = 0;
};
