/*
 * Throws pooled debris when cargo with a matching id breaks. While enabled it listens to
 * CargoEvents::OnBreak; OnBreak filters by id and calls Emit, which starts EmissionSequence or, if
 * one is running, may lengthen it. The routine takes parts from the pool one by one and launches
 * them through CargoPart::Activate. Emit and the routine share _isEmitting and _burstMultiplier,
 * and the routine resets both when it ends.
 */
#include "levels/cargo/CargoPartEmitter.h"

#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/AudioUtility.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CargoEvents.h"
#include "levels/cargo/CargoPart.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

void CargoPartEmitter::Describe(engine::TypeInfo<CargoPartEmitter>& t) {
    t.Base<engine::Behaviour>()
        .Requires<Utilities::ObjectPoolUtility>()
        .Field("id", &CargoPartEmitter::id)
        .Field("poolCount", &CargoPartEmitter::poolCount)
        .Field("burstCount", &CargoPartEmitter::burstCount)
        .Field("emissionDelay", &CargoPartEmitter::emissionDelay)
        .Field("emissionInterval", &CargoPartEmitter::emissionInterval)
        .Field("emissionForce", &CargoPartEmitter::emissionForce)
        .Field("scaleMultiplier", &CargoPartEmitter::scaleMultiplier)
        .Field("startRotation", &CargoPartEmitter::startRotation)
        .Field("positionOffsetMin", &CargoPartEmitter::positionOffsetMin)
        .Field("positionOffsetMax", &CargoPartEmitter::positionOffsetMax)
        .Field("sound", &CargoPartEmitter::sound)
        .Operation("Emit", &CargoPartEmitter::Emit);
}

void CargoPartEmitter::Awake() { _objectPoolUtility = GetComponent<Utilities::ObjectPoolUtility>(); }

void CargoPartEmitter::OnEnable() { CargoEvents::OnBreak.Add(this, &CargoPartEmitter::OnBreak); }

void CargoPartEmitter::OnDisable() { CargoEvents::OnBreak.Remove(this, &CargoPartEmitter::OnBreak); }

void CargoPartEmitter::Start() {
    if (_objectPoolUtility) _objectPoolUtility->SetInitialPoolCount(&transform(), poolCount);
    // Detached so that a parent being switched off, as broken cargo is, does not take the emitter
    // and its parts along. With scale 1 the local scale given to a part is its real size.
    transform().SetParent(nullptr, true);
    transform().SetLocalScale(engine::Vector3(1.0f));
}

void CargoPartEmitter::OnBreak(const std::string& breakId) {
    // An empty id is ignored, so unnamed cargo does not set off unnamed emitters.
    if (!breakId.empty() && breakId == id) Emit();
}

void CargoPartEmitter::Emit() {
    if (_isEmitting) {
        // Each third call during a burst adds one more burstCount: the iteration goes 1, 2, 3, and
        // the step to 4 passes the threshold, resets it to 1 and raises the multiplier, so 10
        // parts become 20.
        if (++_emitIteration > _emitIterationThreshold) {
            _emitIteration = 1;
            ++_burstMultiplier;
        }
        return;
    }
    StartRoutine(EmissionSequence());
}

engine::Routine CargoPartEmitter::EmissionSequence() {
    // Set before the first wait, so calls during emissionDelay count as overlapping.
    _isEmitting = true;
    co_await engine::WaitForSeconds(emissionDelay);
    int emitted = 0;
    // Read again on each pass, so a multiplier raised meanwhile lengthens this burst.
    while (emitted < burstCount * _burstMultiplier) {
        Utilities::ItemPool* pool = _objectPoolUtility ? _objectPoolUtility->Pool() : nullptr;
        engine::Ref<Utilities::ObjectPoolItem> item = pool ? pool->Get() : engine::Ref<Utilities::ObjectPoolItem>();
        Utilities::AudioUtility::PlaySound(sound);
        CargoPart* part = item ? item->GetComponent<CargoPart>() : nullptr;
        if (!part) {
            // Taking again would hand out the same item, or none, for ever
            // within this frame: give it back and end the burst.
            if (item) item->Release();
            CustomLogger::LogWarning(this, item ? "The pool's parts carry no CargoPart: the burst ends"
                                                : "The pool has no part to give: the burst ends");
            break;
        }
        int layer = engine::LayerMask::NameToLayer("Default");
        if (layer >= 0) part->gameObject().SetLayer(layer);
        ++emitted;
        ++_emittedTotal;
        engine::Vector3 position{engine::Random::Range(positionOffsetMin.x, positionOffsetMax.x),
                                 engine::Random::Range(positionOffsetMin.y, positionOffsetMax.y),
                                 engine::Random::Range(positionOffsetMin.z, positionOffsetMax.z)};
        engine::Vector3 rotation{engine::Random::Range(startRotation.x, startRotation.y),
                                 engine::Random::Range(startRotation.x, startRotation.y),
                                 engine::Random::Range(startRotation.x, startRotation.y)};
        float s = engine::Random::Range(scaleMultiplier.x, scaleMultiplier.y);
        float f = engine::Random::Range(emissionForce.x, emissionForce.y);
        part->Activate(&transform(), position, rotation, engine::Vector3(s), f * transform().forward(),
                       engine::ForceMode::Impulse);
        co_await engine::WaitForSeconds(emissionInterval);
    }
    // The iteration is left as it is, so leftover calls count towards the next extension.
    _burstMultiplier = 1;
    _isEmitting = false;
    Utilities::AudioUtility::StopSound(sound);
}

ENGINE_COMPONENT(CargoPartEmitter)
