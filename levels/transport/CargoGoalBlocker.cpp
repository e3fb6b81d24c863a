/*
 * Counts the colliders that enter a gate and closes it once its capacity is passed. The box
 * collider's trigger flag is the gate's state: as a trigger it lets bodies through and counts
 * them, as a solid it blocks them. Start works out the capacity and opens the gate; after that the
 * container events close and reopen it, and the model is scaled to match.
 */
#include "levels/transport/CargoGoalBlocker.h"

#include "engine/physics/BoxCollider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ContainerEvents.h"
#include "levels/game/CargoManager.h"
#include "levels/game/GameManager.h"
#include "levels/transport/TransportManager.h"

using Brackwell::Utilities::Debuggers::CustomLogger;
using Events::ContainerEvents;

void CargoGoalBlocker::Describe(engine::TypeInfo<CargoGoalBlocker>& t) {
    t.Base<engine::Behaviour>()
        .Field("containerParent", &CargoGoalBlocker::containerParent)
        .Field("model", &CargoGoalBlocker::model)
        .Field("duration", &CargoGoalBlocker::duration)
        .Field("delay", &CargoGoalBlocker::delay)
        .Field("ease", &CargoGoalBlocker::ease)
        .Operation("Open", &CargoGoalBlocker::Open)
        .Operation("Close", &CargoGoalBlocker::Close);
}

void CargoGoalBlocker::Awake() {
    _boxCollider = GetComponent<engine::BoxCollider>();
    // Taken before Start first flattens the model, because Close scales back to this size.
    if (model) _modelOrigScale = model->localScale();
}

void CargoGoalBlocker::OnEnable() {
    ContainerEvents::OnFull.Add(this, &CargoGoalBlocker::Close);
    ContainerEvents::OnReady.Add(this, &CargoGoalBlocker::Open);
}

void CargoGoalBlocker::OnDisable() {
    ContainerEvents::OnFull.Remove(this, &CargoGoalBlocker::Close);
    ContainerEvents::OnReady.Remove(this, &CargoGoalBlocker::Open);
}

void CargoGoalBlocker::Start() {
    GameManager* game = GameManager::Instance();
    if (containerParent) {
        CargoManager* manager = game ? game->CargoManager() : nullptr;
        int rows = containerParent->childCount();
        // Each child of the row gets an equal share, rounded down: 10 pieces over 3 containers
        // gives 3. Without a manager or any children the capacity is 0, so the very first entry
        // closes the gate.
        _containerCapacity = manager && rows > 0 ? manager->TotalCount() / rows : 0;
        _hasCapacity = true;
    } else if (auto* transport = game ? game->GetComponent<TransportManager>() : nullptr) {
        _containerCapacity = transport->MaxCapacity();
        _hasCapacity = true;
    } else {
        // Nothing would ever carry the container away: count, but never call for one.
        CustomLogger::LogWarning(this, "The blocker has neither a container row nor a transport manager: it never fills");
    }
    Open();
}

// Without a box collider the gate reports closed.
bool CargoGoalBlocker::isOpen() const { return _boxCollider && _boxCollider->isTrigger(); }

void CargoGoalBlocker::Open() {
    if (_boxCollider) _boxCollider->SetTrigger(true);
    // Only the height goes to zero; width and depth keep their original values.
    ScaleModel({_modelOrigScale.x, 0.0f, _modelOrigScale.z});
}

void CargoGoalBlocker::Close() {
    if (_boxCollider) _boxCollider->SetTrigger(false);
    ScaleModel(_modelOrigScale);
}

void CargoGoalBlocker::OnTriggerEnter(engine::Collider&) {
    // Every collider counts, cargo or not; the entry past the capacity closes the gate.
    if (_hasCapacity && _counter >= _containerCapacity) {
        // With a capacity of 3, three entries bring the counter to 3 and the fourth lands here.
        // That fourth one is not carried over: the next container starts from 0.
        _counter = 0;
        ContainerEvents::Full();
        Close();
        return;
    }
    ++_counter;
}

void CargoGoalBlocker::ScaleModel(engine::Vector3 scale) {
    if (!model) return;
    // Only the look is delayed and eased; the collider has already switched by the time this tween
    // starts.
    engine::TransformTweens::Scale(*model, scale, duration).SetDelay(delay).SetEase(ease);
}

ENGINE_COMPONENT(CargoGoalBlocker)
