/*
 * Declares the burst settings and the counters that Emit and its routine work with. Two-value
 * ranges hold the lowest value in x and the highest in y, and new values are drawn for each part.
 * The accessors only read the counters.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/core/Routine.h"
#include "framework/utilities/ObjectPoolUtility.h"

#include <string>

// Answers each break of its kind of cargo with a burst of pooled debris;
// breaks that arrive while a burst runs make it longer.
class CargoPartEmitter : public engine::Behaviour {
public:
    std::string id;
    int poolCount = 100;
    // Multiplied by _burstMultiplier: 10 at a multiplier of 2 gives 20 parts.
    int burstCount = 10;
    float emissionDelay = 0.0f;
    float emissionInterval = 0.15f;
    engine::Vector2 emissionForce{10.0f, 100.0f};
    // One draw serves all three axes, so parts are scaled evenly.
    engine::Vector2 scaleMultiplier{0.3f, 1.0f};
    engine::Vector2 startRotation{-90.0f, 90.0f};
    engine::Vector3 positionOffsetMin{-0.5f, -0.5f, -0.1f};
    engine::Vector3 positionOffsetMax{-0.5f, 0.5f, 0.1f};
    std::string sound;

    static void Describe(engine::TypeInfo<CargoPartEmitter>& t);

    bool isEmitting() const { return _isEmitting; }
    int emitIteration() const { return _emitIteration; }
    int burstMultiplier() const { return _burstMultiplier; }
    int emittedCount() const { return _emittedTotal; }

    void OnBreak(const std::string& breakId);
    void Emit();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine EmissionSequence();

    engine::Ref<Utilities::ObjectPoolUtility> _objectPoolUtility;
    bool _isEmitting = false;
    int _emitIteration = 1;
    int _emitIterationThreshold = 3;
    int _burstMultiplier = 1;
    // Runs over all bursts and is not reset.
    int _emittedTotal = 0;
};
