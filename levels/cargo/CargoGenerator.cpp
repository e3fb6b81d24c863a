/*
 * Fills a box around this transform with randomly placed cargo once the level reports ready.
 * OnEnable hooks Generate to the level's ready event; Generate asks the CargoManager for the
 * amount, a template per item and the scale range, and parents each copy to this transform. Half a
 * second later DisableBoundaries switches the surrounding object off.
 */
#include "levels/cargo/CargoGenerator.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/CustomLogger.h"
#include "levels/game/CargoManager.h"
#include "levels/game/GameManager.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

void CargoGenerator::Describe(engine::TypeInfo<CargoGenerator>& t) {
    t.Base<engine::Behaviour>()
        .Field("boundScale", &CargoGenerator::boundScale)
        .Field("boundaries", &CargoGenerator::boundaries)
        .Field("gizmoColor", &CargoGenerator::gizmoColor)
        .Operation("Generate", &CargoGenerator::Generate)
        .Operation("DisableBoundaries", &CargoGenerator::DisableBoundaries);
}

void CargoGenerator::OnEnable() {
    // Added once and never removed: the ready list runs once per level.
    if (_subscribed) return;
    _subscribed = true;
    if (GameManager* level = GameManager::Instance()) level->OnReadyEvent.Add(this, &CargoGenerator::Generate);
}

void CargoGenerator::Generate() {
    GameManager* level = GameManager::Instance();
    _cargoManager = level ? level->CargoManager() : nullptr;
    // Only the count starts again: items from an earlier call stay, so a second call adds another
    // pile.
    _itemCount = 0;
    if (!_cargoManager) {
        CustomLogger::LogWarning(this, "The level has no CargoManager: nothing to generate");
    } else {
        while (_itemCount < _cargoManager->TotalCount()) {
            engine::GameObject* prefab = _cargoManager->GetPrefab();
            // Skipping instead of leaving would not raise _itemCount, so the loop might never end.
            if (!prefab) break;  // the manager said why
            _prefab = prefab;
            _origin = transform().position();
            // Half the box size: a boundScale of 1 gives 3, so with the origin at x = 10 items
            // land between 7 and 13.
            _offset = 3.0f * boundScale;
            float x = engine::Random::Range(_origin.x - _offset.x, _origin.x + _offset.x);
            float y = engine::Random::Range(_origin.y - _offset.y, _origin.y + _offset.y);
            float z = engine::Random::Range(_origin.z - _offset.z, _origin.z + _offset.z);
            _spawnPoint = {x, y, z};
            engine::GameObject& item =
                engine::Instantiate(*prefab, _spawnPoint, engine::Quaternion(1, 0, 0, 0), &transform());
            _currentPrefab = &item;
            engine::Vector2 range = _cargoManager->MinMaxScaleMultiplier();
            _scaleMultiplier = engine::Random::Range(range.x, range.y);
            // One factor multiplies the template's own scale, which keeps its proportions.
            item.transform().SetLocalScale(item.transform().localScale() * _scaleMultiplier);
            if (_cargoManager->RandomInitialRotation()) item.transform().SetRotation(engine::Random::rotation());
            ++_itemCount;
        }
    }
    Invoke(&CargoGenerator::DisableBoundaries, 0.5f);
}

void CargoGenerator::DisableBoundaries() {
    if (boundaries) boundaries->gameObject().SetActive(false);
}

ENGINE_COMPONENT(CargoGenerator)
