/*
 * Copies a material's settings into a plain struct for the physics side, and repairs out-of-range
 * numbers once the asset is loaded.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

PhysicsMaterialData PhysicMaterial::data() const {
    PhysicsMaterialData d;
    d.dynamicFriction = dynamicFriction;
    d.staticFriction = staticFriction;
    d.bounciness = bounciness;
    d.frictionCombine = frictionCombine;
    d.bounceCombine = bounceCombine;
    return d;
}

void PhysicMaterial::OnLoaded() {
    // Friction below zero or bounce outside [0, 1] makes Bullet add energy.
    auto check = [&](float& v, float lo, float hi, const char* field) {
        if (std::isfinite(v) && v >= lo && v <= hi) return;
        // NaN cannot be ordered by clamp, so any non-finite value takes the lower bound:
        // bounciness 1.5 becomes 1, NaN becomes 0.
        float fixed = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
        Log::Warning("PhysicMaterial " + path() + ": " + field + " " + FormatFloat(v) + " is out of range, using " +
                     FormatFloat(fixed));
        // `v` refers to the member itself, so data() returns the repaired value.
        v = fixed;
    };
    check(dynamicFriction, 0.0f, 1e6f, "dynamicFriction");
    check(staticFriction, 0.0f, 1e6f, "staticFriction");
    check(bounciness, 0.0f, 1.0f, "bounciness");
}

}  // namespace engine

ENGINE_ASSET(engine::PhysicMaterial)
