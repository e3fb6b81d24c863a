/*
 * Runs a particle system's life from play to stop. Play, Stop and Clear fan out over the child
 * systems, PlaySelf resets the clock, and each Simulate call ages and moves the living particles
 * before it emits new ones. Spawn picks a particle's start from the shape settings, in local or
 * world space as simulationSpace says. The _playing, _emitting and _stopPending flags decide when
 * Simulate returns true, which tells its caller that the system has come to a stop.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

void ParticleBurst::Describe(TypeInfo<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
    // The operations bind to the wrappers without arguments, so calling one by name also reaches
    // the systems of child objects.
    t.Base<Behaviour>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("additive", &ParticleSystem::additive)
        .Operation("Play", &ParticleSystem::PlayOp)
        .Operation("Stop", &ParticleSystem::StopOp)
        .Operation("Clear", &ParticleSystem::ClearOp);
}

void ParticleSystem::OnEnable() {
    World::Current().GetSystem<RenderSystem>().Add(this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // Switched off with its object: nothing is left to finish or report.
    _particles.clear();
    // PlaySelf only resumes emission while _playing is set, so clearing it here makes the next
    // enabling start again from time zero.
    _playing = _emitting = _stopPending = false;
    if (auto* s = World::HasCurrent() ? World::Current().FindSystem<RenderSystem>() : nullptr) s->Remove(this);
}

namespace {
// Applies f to the root alone or to the systems found from its object downwards. PlaySelf checks
// each object's own active state, so a system on an inactive object is not started.
template <class F>
void ForSystems(ParticleSystem& root, bool withChildren, F f) {
    if (!withChildren) {
        f(root);
        return;
    }
    for (ParticleSystem* ps : root.gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSystems(*this, withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

void ParticleSystem::PlaySelf() {
    if (_playing) {
        // Already playing: the clock, the emission carry and the burst record stay as they are.
        _emitting = true;
        return;
    }
    if (!gameObject().activeInHierarchy()) return;
    _playing = true;
    _emitting = true;
    _stopPending = false;
    _time = 0.0f;
    _emitCarry = 0.0f;
    _cycle = 0;
    // -1 lies below cycle 0, so each burst can fire in the very first cycle.
    _burstCycle.assign(bursts.size(), -1);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Must be read before the clear below. A system that was alive still owes one stop report,
    // even if clearing leaves no particles, while stopping an idle one reports nothing.
    bool wasAlive = IsAlive();
    _emitting = false;
    _playing = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles.clear();
    // Reported by the next simulation step once the last particle is gone.
    if (wasAlive) _stopPending = true;
}

// A xorshift generator: a state of zero would stay zero for good, which is why SetSeed replaces 0
// with 1. The top 24 bits fit a float exactly, so the result runs from 0 up to but never reaching
// 1.
float ParticleSystem::Rand01() {
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the limit new particles are dropped, not queued, and a negative maxParticles counts as 0.
    if (static_cast<int>(_particles.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    Vector3 dir{0, 0, 1}, pos{0.0f};
    float u = Rand01() * Mathf::PI * 2.0f;
    switch (shape) {
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc; a plain random radius would
            // crowd them at the centre.
            float r = shapeRadius * std::sqrt(Rand01());
            pos = {std::cos(u) * r, std::sin(u) * r, 0.0f};
            float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            // Particles lean outwards in proportion to their distance from the axis. With an angle
            // of 25 degrees, one starting halfway out gets a sideways part of 0.466 * 0.5 = 0.233
            // to 1 forward, about 13 degrees. With no radius the lean is random instead.
            float k = shapeRadius > 0.0f ? r / shapeRadius : Rand01();
            dir = SafeNormalize(Vector3(std::cos(u) * spread * k, std::sin(u) * spread * k, 1.0f));
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // A uniform height together with a uniform angle gives directions spread evenly over
            // the sphere. The hemisphere folds the back half onto +z.
            float z = Rand01() * 2.0f - 1.0f;
            if (shape == ParticleShape::Hemisphere) z = std::abs(z);
            float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {std::cos(u) * s, std::sin(u) * s, z};
            // The cube root fills the volume evenly, as the square root does for the cone's disc.
            pos = dir * shapeRadius * std::cbrt(Rand01());
            break;
        }
        case ParticleShape::Box:
            // shapeRadius is the full edge here: 2 gives positions from -1 to 1 on each axis. The
            // direction stays forward.
            pos = Vector3(Rand01() - 0.5f, Rand01() - 0.5f, Rand01() - 0.5f) * shapeRadius;
            break;
        case ParticleShape::Point:
            break;
    }
    // Kept above zero because drawing divides age by lifetime.
    p.lifetime = std::max(0.001f, RandRange(startLifetime, startLifetimeMax));
    float speed = RandRange(startSpeed, startSpeedMax);
    p.size = RandRange(startSize, startSizeMax);
    p.color = startColor;
    p.velocity = dir * speed;
    p.position = pos;
    // World particles are fixed in the world at birth, so later movement of the object leaves them
    // behind; local ones follow it through WorldPosition.
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    _particles.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

bool ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move what is alive.
    Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f) * gravityModifier;
    // Local velocities are in the object's axes, so world-down has to be turned into them or
    // gravity would tilt with the object.
    if (simulationSpace == ParticleSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_playing) {
        float before = _time;
        _time += dt;
        float cycleLength = std::max(duration, 0.0001f);
        float local0 = before - startDelay, local1 = _time - startDelay;
        if (_emitting && local1 > 0.0f) {
            // Only the part of the step after the delay emits. With a delay of 1 s, a step from
            // 0.9 to 1.1 s counts for 0.1 s. A system that does not loop also stops counting at
            // the end of its one cycle.
            float from = std::max(local0, 0.0f), to = local1;
            if (!looping) to = std::min(to, cycleLength);
            if (to > from) {
                // Fractions carry over so that low rates survive short steps: at rate 10 and 0.05
                // s steps, the first adds 0.5 and emits none, the second reaches 1 and emits one.
                _emitCarry += rateOverTime * (to - from);
                int n = static_cast<int>(_emitCarry);
                _emitCarry -= static_cast<float>(n);
                Emit(n);
            }
            // Bursts of every cycle this step reached.
            for (size_t i = 0; i < bursts.size(); ++i) {
                // With a duration of 5 and a delay of 1, time 11.5 gives local1 = 10.5, so cycle 2
                // and 0.5 s into it. A burst at 0.3 then fires if its last recorded cycle is below
                // 2.
                int cycle = static_cast<int>(std::floor(std::max(local1, 0.0f) / cycleLength));
                if (!looping) cycle = 0;
                float inCycle = looping ? local1 - static_cast<float>(cycle) * cycleLength : local1;
                // Bursts added while playing have no record yet and start at -1.
                if (_burstCycle.size() < bursts.size()) _burstCycle.resize(bursts.size(), -1);
                if (inCycle >= bursts[i].time && _burstCycle[i] < cycle && (looping || bursts[i].time <= cycleLength)) {
                    _burstCycle[i] = cycle;
                    Emit(bursts[i].count);
                }
            }
        }
        if (!looping && local1 >= cycleLength) {
            _emitting = false;
            // The end is reported only after the last particle dies, so the system counts as
            // playing until then.
            if (_particles.empty()) {
                _playing = false;
                return true;
            }
        }
        if (!looping && !_emitting && _particles.empty()) {
            _playing = false;
            return true;
        }
    }
    // Handles Stop, which has already cleared _playing; the flag is dropped first so that the stop
    // is reported once.
    if (_stopPending && _particles.empty()) {
        _stopPending = false;
        return true;
    }
    // Colour and size follow the particles' age (drawn from these).
    return false;
}

}  // namespace engine

ENGINE_STRUCT(engine::ParticleBurst)
ENGINE_COMPONENT(engine::ParticleSystem)
