/*
 * Checks the property store of a material without any display. Properties are reached by name or
 * by a numeric id that stands for the name, values never set fall back to defaults, and a clone
 * starts with the same content but shares none of it.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Material, CloneIsIndependentOfTheSharedMaterial) {
    Material shared("Lit");
    shared.name = "Crate";
    shared.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    shared.SetFloat("_Emission", 1.0f);
    shared.EnableKeyword("_EMISSION");
    auto instance = shared.Clone();
    EXPECT_EQ(instance->name, "Crate (Instance)");
    EXPECT_EQ(instance->color(), shared.color());
    EXPECT_TRUE(instance->IsKeywordEnabled("_EMISSION"));
    // Changes a colour, a keyword and a texture offset on the clone, so storage still shared for
    // one of them would show up in the original.
    instance->SetColor(Color(1, 0, 0, 1));
    instance->DisableKeyword("_EMISSION");
    instance->SetMainTextureOffset({0.5f, 0.25f});
    EXPECT_EQ(shared.color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(shared.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(shared.mainTextureOffset(), Vector2(0.0f));
    EXPECT_EQ(instance->mainTextureOffset(), Vector2(0.5f, 0.25f));
}

TEST(Material, PropertiesByNameAndByIdAreTheSame) {
    Material m;
    int base = Shader::PropertyToID("_BaseColor");
    EXPECT_EQ(base, Shader::PropertyToID("_BaseColor"));
    EXPECT_EQ(Shader::PropertyName(base), "_BaseColor");
    EXPECT_EQ(m.GetColor(base), Color::White());             // shader default
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
    m.SetColor(base, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(m.color(), Color(0, 1, 0, 0.5f));
    m.SetFloat("_Amplitude1", 0.3f);
    EXPECT_FLOAT_EQ(m.GetFloat(Shader::PropertyToID("_Amplitude1")), 0.3f);
    // Reading an unset property returns zero without creating it, as HasProperty confirms below.
    EXPECT_FLOAT_EQ(m.GetFloat("_Amplitude2"), 0.0f);
    EXPECT_TRUE(m.HasProperty("_Amplitude1"));
    EXPECT_FALSE(m.HasProperty("_Amplitude2"));
    // Two names for one property: both must give the same id.
    EXPECT_EQ(Shader::PropertyToID("_BaseMap"), Shader::PropertyToID("_MainTex"));
}
