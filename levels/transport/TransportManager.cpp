/*
 * Runs the queue of transporters that carry a level's cargo away. Once the level is ready, OnReady
 * works out how many are needed and calls Spawn, which then calls itself again each time a new
 * transporter arrives. A Full event starts MoveQueue, which shifts everyone one place on; when the
 * last in line gets there, OnQueueMoved announces Ready and removes the front one. Setup that
 * cannot work clears _canSpawn, which stops further spawning.
 */
#include "levels/transport/TransportManager.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TweenEnums.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ContainerEvents.h"
#include "levels/game/CargoManager.h"
#include "levels/game/GameManager.h"
#include "levels/transport/Transporter.h"

#include <cmath>

using Brackwell::Utilities::Debuggers::CustomLogger;
using Events::ContainerEvents;

void TransportManager::Describe(engine::TypeInfo<TransportManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("prefabs", &TransportManager::prefabs)
        .Field("maxCapacity", &TransportManager::maxCapacity)
        .Field("spacing", &TransportManager::spacing)
        .Field("pathType", &TransportManager::pathType)
        .Field("origin", &TransportManager::origin)
        .Field("targetPositionZ", &TransportManager::targetPositionZ)
        .Field("moveDuration", &TransportManager::moveDuration)
        .Field("ease", &TransportManager::ease)
        .Field("path", &TransportManager::path)
        .Field("speed", &TransportManager::speed)
        .Field("maxCount", &TransportManager::maxCount)
        .Field("transportedCount", &TransportManager::transportedCount);
}

std::vector<Transporters::Transporter*> TransportManager::Transporters() const {
    std::vector<Transporters::Transporter*> out;
    // Entries whose transporter has been destroyed are left out, so positions here may differ from
    // those in the queue.
    for (const auto& t : _transporters)
        if (t) out.push_back(t.get());
    return out;
}

void TransportManager::OnEnable() {
    ContainerEvents::OnFull.Add(this, &TransportManager::MoveQueue);
    if (!_readyAdded) {
        // OnDisable leaves the level's ready handler in place, so enabling again must not add a
        // second one, which would start a second chain of spawns.
        _readyAdded = true;
        if (GameManager* level = GameManager::Instance()) level->OnReadyEvent.Add(this, &TransportManager::OnReady);
    }
}

void TransportManager::OnDisable() { ContainerEvents::OnFull.Remove(this, &TransportManager::MoveQueue); }

void TransportManager::Start() {
    // The curved path is edited in place below, so the path keeps the last value written.
    if (pathType == PathType::Curved && (!path || path->waypoints.empty())) {
        CustomLogger::LogWarning(this, "The curved transport path has no waypoints: no transporter comes");
        _canSpawn = false;
    }
}

void TransportManager::OnReady() {
    GameManager* level = GameManager::Instance();
    CargoManager* manager = level ? level->CargoManager() : nullptr;
    if (maxCapacity < 1) {
        CustomLogger::LogWarning(this, "A transporter's capacity is below 1: no transporter comes");
        _canSpawn = false;
        return;
    }
    int threshold = manager ? manager->ClearThreshold() : 0;
    // Rounded up so a partly filled transporter still counts: a threshold of 400 at capacity 150
    // is 2.67, hence 3. The casts matter, as integer division would give 2. With no cargo manager
    // the result is 0 and nothing spawns.
    maxCount = static_cast<int>(std::ceil(static_cast<float>(threshold) / static_cast<float>(maxCapacity)));
    Spawn();
}

void TransportManager::Spawn() {
    if (!_canSpawn || static_cast<int>(_transporters.size()) >= maxCount) return;
    std::vector<engine::GameObject*> templates;
    for (auto& p : prefabs)
        if (p) templates.push_back(p.get());
    if (templates.empty()) {
        CustomLogger::LogWarning(this, "The transport manager has no transporter template: no transporter comes");
        _canSpawn = false;
        return;
    }
    engine::GameObject* chosen = templates.size() < 2 ? templates[0]
                                                      : templates[engine::Random::Range(0, static_cast<int>(templates.size()))];
    Transporters::Transporter* last = _transporters.empty() ? nullptr : _transporters.back().get();
    engine::Ref<TransportManager> self(this);
    // Called on arrival, when this transporter is in the list and standing in its place, so the
    // next Spawn can measure from it.
    auto next = [self] {
        if (self) self->Spawn();
    };
    engine::GameObject* made = nullptr;
    if (pathType == PathType::Straight) {
        // With the defaults the first stops at z 34, the second at 34 + 60 = 94 and the third at
        // 154.
        engine::Vector3 destination{origin.x, origin.y, last ? last->transform().position().z + spacing : targetPositionZ};
        made = &engine::Instantiate(*chosen, origin, chosen->transform().rotation(), &transform());
        if (auto* t = made->GetComponent<Transporters::Transporter>()) t->Move(destination, moveDuration, ease, false, next);
    } else {
        std::vector<engine::Vector3>& waypoints = path->waypoints;
        // Only the z of the final waypoint changes; the rest of the route is shared by every
        // transporter.
        if (last) waypoints.back().z = last->transform().position().z + spacing;
        made = &engine::Instantiate(*chosen, waypoints.front(), chosen->transform().rotation(), &transform());
        if (auto* t = made->GetComponent<Transporters::Transporter>()) t->Move(waypoints, speed, next);
    }
    auto* transporter = made->GetComponent<Transporters::Transporter>();
    if (!transporter) {
        CustomLogger::LogWarning(this, "The transporter template carries no Transporter: no transporter comes");
        engine::Destroy(made);
        _canSpawn = false;
        return;
    }
    _transporters.emplace_back(transporter);
}

void TransportManager::MoveQueue() {
    std::vector<engine::Vector3> before;
    // All places are read before anyone moves. A missing transporter still adds an entry, which
    // keeps the indexes of both lists equal.
    for (auto& t : _transporters) before.push_back(t ? t->transform().position() : engine::Vector3(0.0f));
    engine::Ref<TransportManager> self(this);
    for (size_t i = 0; i < _transporters.size(); ++i) {
        Transporters::Transporter* t = _transporters[i].get();
        if (!t) continue;
        // With transporters at 34 and 94 and a spacing of 60, the front one leaves for -26 and the
        // second takes 34.
        engine::Vector3 destination = i == 0 ? before[0] - engine::Vector3(0, 0, spacing) : before[i - 1];
        // All moves last equally long, so one callback on the last transporter stands for the
        // whole step and counts it once.
        bool isLast = i + 1 == _transporters.size();
        t->Move(destination, moveDuration, ease, false, isLast ? std::function<void()>([self] {
            if (self) self->OnQueueMoved();
        }) : std::function<void()>());
    }
}

void TransportManager::OnQueueMoved() {
    // With maxCount 3, the first two steps raise Ready and the third returns here, so the funnel
    // is not reopened.
    if (++transportedCount >= maxCount) return;  // every transporter the level needs is full
    ContainerEvents::Ready();
    if (_transporters.empty()) return;
    if (_transporters.front()) engine::Destroy(&_transporters.front()->gameObject());
    _transporters.erase(_transporters.begin());
}

ENGINE_COMPONENT(TransportManager)
