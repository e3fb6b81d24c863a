#pragma once
// Customers and workers let loose in a loaded shop, each walking from spot to
// spot for as long as the benchmark runs: every arrival sends it on to
// another spot picked at random. Nothing of the shop's own cycle drives
// them, so their number stays fixed and every one of them keeps walking.
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "shop/actors/ActorBase.h"
#include "shop/managers/ContinuityUnit.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

class WalkingActors {
public:
    // Called on each new actor before it starts walking (bubbles shown, say).
    using Dress = std::function<void(engine::GameObject&)>;

    // Spots in front of and behind the desk, where customers and workers go;
    // made in the scene that is active now.
    WalkingActors() {
        for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
            for (float z : {-5.5f, -4.4f, -1.8f, 2.4f, 5.3f}) {
                auto& spot = engine::GameObject::Create("Spot");
                spot.transform().SetPosition({x, 0.0f, z});
                _spots.emplace_back(&spot.transform());
            }
    }
    // The walks hold this object: it stays where it is.
    WalkingActors(const WalkingActors&) = delete;
    WalkingActors& operator=(const WalkingActors&) = delete;

    // `count` copies of the template under the shop's unit called `unit`
    // ("Customers", "Workers"), placed on the spots in turn.
    void Spawn(const std::string& templateName, int count, const std::string& unit, const Dress& dress = {}) {
        engine::GameObject* proto = engine::Resources::LoadTemplate(templateName);
        if (!proto) return;
        engine::Transform* parent = Unit(unit);
        for (int i = 0; i < count; ++i) {
            engine::Transform* at = _spots[static_cast<size_t>(i) % _spots.size()].get();
            engine::GameObject& go = engine::Instantiate(*proto, at->position(), at->rotation(), parent);
            if (dress) dress(go);
            ActorBase* actor = go.GetComponent<ActorBase>();
            if (!actor) continue;
            _actors.emplace_back(actor);
            WalkOn(actor);
        }
    }

    size_t size() const { return _actors.size(); }

private:
    static engine::Transform* Unit(const std::string& name) {
        for (ContinuityUnit* unit : engine::FindObjectsOfType<ContinuityUnit>())
            if (unit->gameObject().name == name) return &unit->transform();
        return nullptr;
    }

    void WalkOn(ActorBase* actor) {
        engine::Transform* next =
            _spots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_spots.size())))].get();
        actor->Move(next, [this, self = engine::Ref<ActorBase>(actor)] {
            if (self) WalkOn(self.get());
        });
    }

    std::vector<engine::Ref<engine::Transform>> _spots;
    std::vector<engine::Ref<ActorBase>> _actors;
};

}  // namespace bench
