/*
 * Holds the queue's settings and state. A straight arrival uses origin, targetPositionZ and
 * moveDuration, a curved one uses path and speed, and both use spacing. Moving the queue up takes
 * moveDuration and ease on either kind of path.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPathComponent.h"

#include <vector>

namespace Transporters {
class Transporter;
}

// Brings the transporters a level needs, one behind the other, and moves the
// queue up each time the front one is full.
class TransportManager : public engine::Behaviour {
public:
    enum class PathType { Straight = 0, Curved = 1 };

    std::vector<engine::Ref<engine::GameObject>> prefabs;
    // Cargo per transporter. The funnel compares its count with this too, and a value below 1
    // stops all spawning.
    int maxCapacity = 150;
    float spacing = 60.0f;
    PathType pathType = PathType::Straight;
    engine::Vector3 origin{-14.0f, -1.3f, 295.0f};
    float targetPositionZ = 34.0f;
    float moveDuration = 4.0f;
    engine::Ease ease = engine::Ease::OutSine;
    engine::Ref<engine::TweenPathComponent> path;
    float speed = 15.0f;
    // Worked out in OnReady, which replaces a value set beforehand.
    int maxCount = 0;
    int transportedCount = 0;

    static void Describe(engine::TypeInfo<TransportManager>& t);

    int MaxCapacity() const { return maxCapacity; }
    std::vector<Transporters::Transporter*> Transporters() const;

    void Spawn();
    void MoveQueue();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnReady();
    void OnQueueMoved();

    // Front of the queue first; new arrivals join at the back.
    std::vector<engine::Ref<Transporters::Transporter>> _transporters;
    bool _readyAdded = false;
    bool _canSpawn = true;
};

template <>
struct engine::EnumNames<TransportManager::PathType> {
    static constexpr std::array<const char*, 2> names{"Straight", "Curved"};
};
