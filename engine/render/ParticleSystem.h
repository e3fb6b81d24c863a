#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldTraits.h"

#include <vector>

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Cone, Sphere, Hemisphere, Box, Point };
enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

template <> struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::array<const char*, 2> names{"Local", "World"};
};
template <> struct EnumNames<ParticleShape> {
    static constexpr std::array<const char*, 5> names{"Cone", "Sphere", "Hemisphere", "Box", "Point"};
};
template <> struct EnumNames<ParticleStopAction> {
    static constexpr std::array<const char*, 4> names{"None", "Disable", "Destroy", "Callback"};
};

// `count` particles at `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    static void Describe(TypeInfo<ParticleBurst>& t);
};

struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::White();
};

// Emits, moves and draws camera-facing particles. Simulated after the
// behaviours' every-frame callbacks, in game time. When a system that played
// has stopped and its last particle died, its object's behaviours hear
// OnParticleSystemStopped (with stopAction Callback, the default), or the
// object is deactivated or destroyed (Disable, Destroy).
class ParticleSystem : public Behaviour {
public:
    // Main
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startLifetimeMax = 0.0f;  // > startLifetime: random between the two
    float startSpeed = 5.0f;
    float startSpeedMax = 0.0f;
    float startSize = 1.0f;
    float startSizeMax = 0.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::Callback;
    // Emission
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Shape (emission directions along the object's forward axis)
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;
    // Over lifetime
    bool colorOverLifetime = false;
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd{1.0f, 1.0f, 1.0f, 0.0f};
    float sizeOverLifetimeEnd = 1.0f;  // size multiplier reached at the end of life
    // Look
    Ref<Sprite> sprite;   // none: a soft round dot
    bool additive = false;

    static void Describe(TypeInfo<ParticleSystem>& t);

    // Starts playing (harmless when playing); children's systems too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }
    // World position of a particle.
    Vector3 WorldPosition(const Particle& p) const;

    // One simulation step (the render system calls it); true when the system
    // came to a stop in this step.
    bool Simulate(float dt);
    void SetSeed(uint32_t seed) { _rng = seed ? seed : 1u; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Bindable from scene data (buttons, event lists): with children.
    void PlayOp() { Play(true); }
    void StopOp() { Stop(true); }
    void ClearOp() { Clear(true); }
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Spawn();
    float Rand01();
    float RandRange(float a, float b) { return b > a ? a + (b - a) * Rand01() : a; }

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    bool _stopPending = false;  // stopped with particles still alive, or cleared: notify once
    float _time = 0.0f;         // since Play, including the delay
    float _emitCarry = 0.0f;
    int _cycle = 0;
    std::vector<int> _burstCycle;  // the cycle each burst last fired in
    uint32_t _rng = 0x9E3779B9u;
};

}  // namespace engine
