// Kept apart from the physics tests: the render and physics headers both
// define engine::Bounds until the core holds the one.
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "shop/machines/ScannerMachineEffect.h"
#include "shop/machines/WasherMachineEffect.h"
#include "tests/shop/data/ShopFixture.h"

using namespace shop_tests;

namespace {
class MachineEffectsTest : public ShopFixture {};
}  // namespace

// The scanner bar shows only while it sweeps to and fro from where it stood
// at its first frame; its renderer list ends at the first missing entry.
// The washer plays its particles and stops them emitting.
TEST_F(MachineEffectsTest, ScannerSweepsWhileShownAndWasherPlaysItsParticles) {
    auto& bar = tw->Create("Scanner");
    bar.transform().SetPosition({1.0f, 1.0f, 0.0f});
    auto& scanner = bar.AddComponent<ScannerMachineEffect>();
    auto& first = tw->Create("A", &bar.transform()).AddComponent<engine::MeshRenderer>();
    auto& third = tw->Create("C", &bar.transform()).AddComponent<engine::MeshRenderer>();
    scanner.renderers = {engine::Ref<engine::Renderer>(&first), engine::Ref<engine::Renderer>(),
                         engine::Ref<engine::Renderer>(&third)};
    scanner.moveDistance = 1.0f;
    scanner.moveSpeed = 5.0f;
    scanner.moveCount = 2;
    tw->Step();
    EXPECT_FALSE(first.enabled());
    EXPECT_TRUE(third.enabled()) << "past the missing entry";

    scanner.Activate();
    EXPECT_TRUE(first.enabled());
    EXPECT_TRUE(engine::Tweens::IsTweening("MachineScanEffect"));
    tw->StepSeconds(0.2f);
    EXPECT_NEAR(bar.transform().position().x, 2.0f, 0.15f) << "one sweep at 5 units a second";
    tw->StepSeconds(0.3f);
    EXPECT_NEAR(bar.transform().position().x, 1.0f, 1e-3f) << "and back";
    EXPECT_FALSE(first.enabled());
    scanner.Activate();
    scanner.Deactivate();  // the base's: the bar keeps sweeping
    EXPECT_TRUE(first.enabled());

    auto& suds = tw->Create("Suds").AddComponent<engine::ParticleSystem>();
    suds.playOnAwake = false;
    suds.looping = true;
    auto& washer = tw->Create("Washer").AddComponent<WasherMachineEffect>();
    washer.particleSystem = engine::Ref<engine::ParticleSystem>(&suds);
    washer.Activate();
    EXPECT_TRUE(suds.isPlaying());
    washer.Deactivate();
    EXPECT_FALSE(suds.isEmitting());
}
