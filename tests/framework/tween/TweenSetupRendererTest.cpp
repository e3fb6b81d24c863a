/*
 * Plays renderer tweens on two objects that share one material and checks that each object ends
 * with its own colour while the shared material stays white. A second play, of a setup without a
 * renderer, must log a warning.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/tween/TweenGroup.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Brackwell::Utilities::Tween::TweenGroup;
using Brackwell::Utilities::Tween::TweenSetup;
using Brackwell::Utilities::Tween::TweenType;

namespace {

TEST(TweenSetupRenderer, FadesAndColoursTheRenderersOwnMaterialOnly) {
    testing_support::TestWorld world(0.125f);
    engine::Material shared;
    shared.SetColor({1, 1, 1, 1});
    auto& a = world.Create("A").AddComponent<engine::MeshRenderer>();
    auto& b = world.Create("B").AddComponent<engine::MeshRenderer>();
    // Both renderers start from the same material, so a tween that wrote to it directly would
    // change the other object as well as the shared colour checked below.
    a.SetSharedMaterial(&shared);
    b.SetSharedMaterial(&shared);

    auto& group = world.Create("Tweens").AddComponent<TweenGroup>();
    TweenSetup fade;
    fade.type = TweenType::FadeRenderer;
    fade.tweenerRenderer = &a;
    fade.targetFloat = 0.25f;
    TweenSetup colour;
    colour.type = TweenType::ColorRenderer;
    colour.tweenerRenderer = &b;
    colour.targetColor = {1, 0, 0, 1};
    group.groupA = {fade, colour};
    group.PlayGroupA();
    // Eight steps are one second, enough as long as the default duration is no longer than that.
    world.Step(8);

    EXPECT_FLOAT_EQ(a.SlotMaterial(0)->color().a, 0.25f);
    EXPECT_EQ(b.SlotMaterial(0)->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(shared.color(), (engine::Color{1, 1, 1, 1})) << "the shared material is left alone";
    // Compares addresses: slot 0 must now hold a different material object, not just a different
    // colour.
    EXPECT_NE(a.SlotMaterial(0), &shared);

    TweenSetup missing;
    missing.type = TweenType::ColorRenderer;
    missing.id = "NoRenderer";
    group.groupB = {missing};
    group.PlayGroupB();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "no tweenerRenderer"));
}

}  // namespace
