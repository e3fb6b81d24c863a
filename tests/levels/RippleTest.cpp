/*
 * Runs the two ripple effects of a water object built in code: one drives amplitudes in the mesh's
 * material, the other shows particle ripples taken from pools. SetUp puts both on the same object,
 * gives the particle effect a small and a medium pool, and keeps pointers for the tests. The tests
 * then ask for ripples directly and step time to watch them fade or return to their pool.
 */
#include "engine/core/Objects.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/utilities/ObjectPoolItem.h"
#include "framework/utilities/ObjectPoolUtility.h"
#include "levels/world/RippleDisabler.h"
#include "levels/world/RippleParticleEffects.h"
#include "levels/world/RippleShaderEffects.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class Ripples : public ::testing::Test {
protected:
    void SetUp() override {
        auto& go = tw.Create("Water");
        go.SetActive(false);
        go.AddComponent<engine::MeshFilter>().primitive = "Quad";
        auto& mesh = go.AddComponent<engine::MeshRenderer>();
        shader = &go.AddComponent<Effects::RippleShaderEffects>();
        shader->waterMesh = &mesh;
        effects = &go.AddComponent<Effects::RippleParticleEffects>();
        effects->smallRipplePool = &MakePool("SmallPool");
        effects->mediumRipplePool = &MakePool("MediumPool");
        go.SetActive(true);
        tw.Step();
        // Fetched after the first frame, so that the tests read the material that the running
        // effect writes to.
        material = mesh.material();
    }
    Utilities::ObjectPoolUtility& MakePool(const std::string& name) {
        auto& templ = tw.Create(name + "_Ripple");
        templ.SetActive(false);
        auto& particles = templ.AddComponent<engine::ParticleSystem>();
        // Without looping the ripple ends by itself: 0.5 s of emission and 0.3 s of lifetime make
        // at most 0.8 s, within the 1 s that the pool test waits for its return.
        particles.looping = false;
        particles.duration = 0.5f;
        particles.startLifetime = 0.3f;
        templ.AddComponent<Utilities::ObjectPoolItem>();
        templ.AddComponent<Effects::RippleDisabler>();
        auto& go = tw.Create(name);
        go.SetActive(false);
        auto& pool = go.AddComponent<Utilities::ObjectPoolUtility>();
        pool.prefab = templ.GetComponent<Utilities::ObjectPoolItem>();
        go.SetActive(true);
        return pool;
    }
    testing_support::TestWorld tw;
    Effects::RippleShaderEffects* shader = nullptr;
    Effects::RippleParticleEffects* effects = nullptr;
    engine::Material* material = nullptr;
};

TEST_F(Ripples, TheShadersAmplitudesDecayAndALargeRippleHoldsSmallOnesOff) {
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetFloat("_Amplitude1"), 0.0f);
    shader->SmallRipple({});
    tw.Step();
    // The tolerance leaves room for the decay during the frame just stepped.
    EXPECT_NEAR(material->GetFloat("_Amplitude1"), 0.02f, 0.001f);
    EXPECT_EQ(material->GetFloat("_Amplitude1"), material->GetFloat("_Amplitude2"));
    tw.StepSeconds(4.1f);
    EXPECT_EQ(material->GetFloat("_Amplitude1"), 0.0f);

    shader->LargeRipple();
    tw.StepSeconds(3.0f);
    shader->LargeRipple();  // its hold ends with the first one's, 4.9 s after it
    tw.Step();
    float before = shader->amplitude();
    shader->SmallRipple({});
    tw.Step();
    EXPECT_LE(shader->amplitude(), before);  // not restarted by the small one
    // A little over 4.75 s after the first large ripple, so its hold of 4.9 s is still on. The
    // next 0.2 s pass that end; a hold restarted by the second ripple would last until about 7.9
    // s.
    tw.StepSeconds(1.75f);
    EXPECT_TRUE(shader->isLargeRipplePlaying());
    tw.StepSeconds(0.2f);
    EXPECT_FALSE(shader->isLargeRipplePlaying());
}

TEST_F(Ripples, ARippleGoesBackToItsPoolWhenItsParticlesStop) {
    ASSERT_NE(effects->effectsParent(), nullptr);
    EXPECT_EQ(effects->effectsParent()->gameObject().name, "RippleEffectsParent");
    auto* pool = effects->smallRipplePool->Pool();
    EXPECT_EQ(pool->CountInactive(), 5);  // warmed up
    EXPECT_FALSE(effects->initialized());
    tw.StepSeconds(3.1f);
    EXPECT_TRUE(effects->initialized());
    effects->ShowRippleEffect({2, 7, 1}, Effects::RippleParticleEffects::RippleSize::Small);
    EXPECT_EQ(pool->CountInactive(), 4);
    auto ripples = effects->effectsParent()->gameObject().GetComponentsInChildren<engine::ParticleSystem>();
    ASSERT_EQ(ripples.size(), 1u);
    EXPECT_EQ(ripples[0]->transform().position(), engine::Vector3(2, 0, 1));  // on the surface
    tw.StepSeconds(1.0f);
    EXPECT_EQ(pool->CountInactive(), 5);
    // A small ripple must leave the medium pool untouched.
    EXPECT_EQ(effects->mediumRipplePool->Pool()->CountInactive(), 5);
}

}  // namespace
