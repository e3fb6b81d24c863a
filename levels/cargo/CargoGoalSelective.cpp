/*
 * Accepts one kind of cargo at a time and moves on through the level's templates. Start works out
 * the batch size and takes the first kind; each undelivered entry then reaches OnGoal, which
 * counts it, changes the kind when the batch is full and compares the ids. A refusal marks the
 * cargo wasted and makes the base goal skip payment.
 */
#include "levels/cargo/CargoGoalSelective.h"

#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "levels/game/Cargo.h"
#include "levels/game/CargoManager.h"
#include "levels/game/GameManager.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

void CargoGoalSelective::Describe(engine::TypeInfo<CargoGoalSelective>& t) {
    t.Base<CargoGoal>().Field("containerParent", &CargoGoalSelective::containerParent);
}

void CargoGoalSelective::Start() {
    CargoGoal::Start();
    InitRequirement();
}

void CargoGoalSelective::InitRequirement() {
    _currentCount = 0;
    _cargoIndex = 0;
    GameManager* level = GameManager::Instance();
    CargoManager* manager = level ? level->CargoManager() : nullptr;
    int batches = containerParent ? containerParent->childCount() : 0;
    // Whole division: 10 cargo over 3 children gives batches of 3.
    _requiredAmount = manager && batches > 0 ? manager->TotalCount() / batches : 0;
    TakeRequirement();
}

void CargoGoalSelective::TakeRequirement() {
    GameManager* level = GameManager::Instance();
    CargoManager* manager = level ? level->CargoManager() : nullptr;
    // Emptied first, so an early return leaves OnGoal refusing everything.
    _required.Reset();
    _requirementID.clear();
    if (!manager || manager->Prefabs().empty()) {
        CustomLogger::LogWarning(this, "The level lists no cargo templates: every entry is refused");
        return;
    }
    _required = manager->Prefabs()[_cargoIndex];
    if (Cargo* c = _required ? _required->GetComponent<Cargo>() : nullptr) _requirementID = c->CargoID();
}

void CargoGoalSelective::ChangeRequirement() {
    _currentCount = 0;
    GameManager* level = GameManager::Instance();
    CargoManager* manager = level ? level->CargoManager() : nullptr;
    int count = manager ? static_cast<int>(manager->Prefabs().size()) : 0;
    // Wraps round: with 3 templates the index runs 0, 1, 2, 0.
    _cargoIndex = count > 0 ? (_cargoIndex + 1) % count : 0;
    TakeRequirement();
}

bool CargoGoalSelective::OnGoal(Cargo& cargo) {
    // Refused entries count too. With batches of 3, two entries are judged against the current
    // kind, then the third resets the count to 0 and switches.
    ++_currentCount;
    // The entry that completes a batch is judged against the next kind.
    if (_currentCount >= _requiredAmount) ChangeRequirement();
    if (!_required || cargo.CargoID() != _requirementID) {
        cargo.OnWasted(false);
        return false;
    }
    return true;
}

ENGINE_COMPONENT(CargoGoalSelective)
