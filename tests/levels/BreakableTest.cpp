/*
 * Checks the path from a delivered crate to its debris. CargoBreakable prepares the pieces under
 * the intact body, waits after a success, then raises CargoEvents::OnBreak with its id and sets
 * the pieces free; CargoPartEmitter answers that event with a timed burst of pooled parts. The two
 * halves are tested apart, and the id carried by the event is what links them. Both fixtures build
 * their objects inactive, set the fields, then activate them and step a frame. Times are checked
 * shortly before and after the expected moment, because waits end on frames.
 */
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/events/CargoEvents.h"
#include "framework/utilities/ObjectPoolItem.h"
#include "framework/utilities/ObjectPoolUtility.h"
#include "levels/cargo/CargoBreakable.h"
#include "levels/cargo/CargoPart.h"
#include "levels/cargo/CargoPartEmitter.h"
#include "levels/game/Cargo.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>

#include <memory>

using Cargos::CargoBreakable;

namespace {

class Breakable : public ::testing::Test {
protected:
    // A crate of mass 3 whose intact body holds two pieces (one without a
    // collider) and a third piece that is switched off.
    CargoBreakable& MakeCrate(bool withBody = true, bool withMaterial = true) {
        // The crate stays inactive until its pieces, cargo and solidObject are in place, so that
        // nothing starts on a half-built hierarchy. The step after activation is the first frame,
        // in which the pieces are prepared.
        auto& crate = tw.Create("Crate");
        crate.SetActive(false);
        crate.SetLayer(engine::LayerMask::NameToLayer("Cargo"));
        if (withBody) {
            auto& body = crate.AddComponent<engine::Rigidbody>();
            body.SetMass(3.0f);
            body.SetUseGravity(false);
        }
        auto& solid = tw.Create("Solid", &crate.transform());
        auto& solidCollider = solid.AddComponent<engine::BoxCollider>();
        if (withMaterial) solidCollider.SetSharedMaterial(engine::Ref<engine::PhysicMaterial>(material.get()));
        boxed = &tw.Create("PieceBoxed", &solid.transform());
        boxed->transform().SetLocalPosition({0.2f, 0, 0});
        boxed->AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        // Nested under the boxed piece rather than beside it, so the tests also cover pieces found
        // deeper in the tree and their release from a parent that is itself a piece.
        bare = &tw.Create("PieceBare", &boxed->transform());
        hidden = &tw.Create("PieceHidden", &solid.transform());
        hidden->SetActive(false);
        auto& cargo = crate.AddComponent<Cargo>();
        cargo.cargoID = "ID_Crate";
        auto& breakable = crate.AddComponent<CargoBreakable>();
        breakable.id = "Crate";
        breakable.solidObject = &solid.transform();
        crate.SetActive(true);
        tw.Step();
        return breakable;
    }

    testing_support::TestWorld tw;
    std::unique_ptr<engine::PhysicMaterial> material = std::make_unique<engine::PhysicMaterial>();
    engine::GameObject* boxed = nullptr;
    engine::GameObject* bare = nullptr;
    engine::GameObject* hidden = nullptr;
};

TEST_F(Breakable, PiecesArePreparedAtTheFirstFrameWithTheCargosMassAndMaterial) {
    auto& breakable = MakeCrate();
    // The list starts with the solid body itself and goes on down the tree, parent before child.
    // The inactive piece is left out.
    EXPECT_THAT(breakable.Children(),
                testing::ElementsAre(breakable.solidObject.get(), &boxed->transform(), &bare->transform()));
    for (engine::GameObject* piece : {boxed, bare}) {
        SCOPED_TRACE(piece->name);
        EXPECT_FALSE(piece->activeSelf());
        EXPECT_EQ(piece->layer(), engine::LayerMask::NameToLayer("Cargo"));
        auto* body = piece->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->mass(), 3.0f);  // each piece weighs the whole cargo
        auto* collider = piece->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->sharedMaterial().get(), material.get());
        EXPECT_NE(piece->GetComponent<CargoPart>(), nullptr);
    }
    EXPECT_NE(bare->GetComponent<engine::MeshCollider>(), nullptr);  // a hull where it had none
    EXPECT_EQ(hidden->GetComponent<CargoPart>(), nullptr);             // switched off: not a piece
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
}

// The cargo reports success twice, yet one break may follow. isBroken() is already true during the
// delay, while OnBreak and the swap of the body for its pieces come about 2 s later.
TEST_F(Breakable, ADeliveredCrateBreaksOnceAfterItsDelay) {
    auto& breakable = MakeCrate();
    std::vector<std::string> breaks;
    auto id = CargoEvents::OnBreak.AddListener([&](const std::string& b) { breaks.push_back(b); });
    Cargo* cargo = breakable.GetComponent<Cargo>();
    cargo->OnSucceeded(5);
    cargo->OnSucceeded(5);
    EXPECT_TRUE(breakable.isBroken());
    tw.StepSeconds(1.9f);
    EXPECT_TRUE(breaks.empty());
    tw.StepSeconds(0.2f);
    EXPECT_THAT(breaks, testing::ElementsAre("Crate"));
    EXPECT_FALSE(breakable.gameObject().activeSelf());
    EXPECT_FALSE(breakable.solidObject->gameObject().activeSelf());
    for (engine::GameObject* piece : {boxed, bare}) {
        EXPECT_TRUE(piece->activeInHierarchy());
        // The pieces must leave the crate's hierarchy: the crate is switched off at the break and
        // would hide them if they were still below it.
        EXPECT_EQ(piece->transform().parent(), nullptr);
    }
    EXPECT_FALSE(hidden->activeSelf());  // never freed nor shown
    // They shrink after 2 s over 3 s, then hide.
    tw.StepSeconds(4.9f);
    EXPECT_TRUE(boxed->activeSelf());
    EXPECT_LT(boxed->transform().localScale().x, 1.0f);
    // The break came at about 2 s, so the 2 s wait and 3 s shrink end near 7 s. This step takes
    // the clock from 7.0 to 7.3 s, past the end.
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(boxed->activeSelf());
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_EQ(breaks.size(), 1u);
    CargoEvents::OnBreak.RemoveListener(id);
}

// The first outcome stands: a success reported after the waste starts no break, and 3 s is well
// past the 2 s delay.
TEST_F(Breakable, AWastedCrateNeverBreaks) {
    auto& breakable = MakeCrate();
    Cargo* cargo = breakable.GetComponent<Cargo>();
    cargo->OnWasted(false);
    cargo->OnSucceeded(5);
    tw.StepSeconds(3.0f);
    EXPECT_FALSE(breakable.isBroken());
    EXPECT_TRUE(breakable.gameObject().activeSelf());
}

// One warning is for the missing body and one for the missing material. Break() is called directly
// here, without a cargo success, and the pieces still appear after the same delay.
TEST_F(Breakable, WithoutABodyOrAMaterialItWarnsAndKeepsTheDefaults) {
    auto& breakable = MakeCrate(false, false);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 2) << testing::PrintToString(tw.log().Texts());
    EXPECT_EQ(boxed->GetComponent<engine::Rigidbody>()->mass(), 1.0f);
    EXPECT_EQ(boxed->GetComponent<engine::Collider>()->sharedMaterial().get(), nullptr);
    breakable.Break();
    tw.StepSeconds(2.1f);
    EXPECT_TRUE(boxed->activeSelf());
}

class Emitter : public ::testing::Test {
protected:
    // A template that is inactive, as a pool template is; `withPart` false
    // leaves out the CargoPart, a designer's slip.
    engine::GameObject& MakeTemplate(bool withPart = true) {
        // The part switches itself off after its delay, and releaseOnDisable makes that the moment
        // it returns to the pool. The short 0.5 s delay keeps the pool test brief.
        auto& go = tw.Create("Debris");
        go.SetActive(false);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        go.AddComponent<Utilities::ObjectPoolItem>().releaseOnDisable = true;
        if (withPart) go.AddComponent<CargoPart>().delay = 0.5f;
        return go;
    }
    // A template passed here needs an ObjectPoolItem, since that component is what the pool takes
    // as its prefab. A null template leaves the pool without one.
    CargoPartEmitter& MakeEmitter(const std::string& id, engine::GameObject* templ) {
        auto& go = tw.Create("Emitter");
        go.SetActive(false);
        auto& pool = go.AddComponent<Utilities::ObjectPoolUtility>();
        if (templ) pool.prefab = templ->GetComponent<Utilities::ObjectPoolItem>();
        auto& emitter = go.AddComponent<CargoPartEmitter>();
        emitter.id = id;
        emitter.poolCount = 12;
        go.SetActive(true);
        tw.Step();
        return emitter;
    }
    static void Break(const std::string& id) { CargoEvents::OnBreak.Raise(id); }

    testing_support::TestWorld tw;
};

// The first part comes at once, so the ninth is due at 8 x 0.15 = 1.2 s and the tenth at 1.35 s.
// That gives 9 at 1.3 s and 10 at 1.5 s, with the last interval still running.
TEST_F(Emitter, ABreakGivesTenPartsInOneAndAHalfSeconds) {
    auto& templ = MakeTemplate();
    auto& emitter = MakeEmitter("Crate", &templ);
    auto& twin = MakeEmitter("Crate", &templ);
    auto& other = MakeEmitter("Vase", &templ);
    EXPECT_EQ(emitter.transform().parent(), nullptr);
    Break("Crate");
    EXPECT_TRUE(emitter.isEmitting());
    // Ten parts 0.15 s apart, then the last interval (each wait ends on a frame).
    tw.StepSeconds(1.3f);
    EXPECT_EQ(emitter.emittedCount(), 9);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(emitter.emittedCount(), 10);
    EXPECT_TRUE(emitter.isEmitting());  // waiting out its last interval
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(emitter.isEmitting());
    EXPECT_EQ(twin.emittedCount(), 10);  // both emitters of the id
    EXPECT_EQ(other.emittedCount(), 0);
    Break("");  // an empty id matches no emitter, not even one without an id
    EXPECT_FALSE(emitter.isEmitting());
}

// The break that starts a burst is not counted, only those arriving while it runs. The count goes
// 1, 2, 3 and back to 1, and that wrap raises the multiplier: here the second and third breaks
// give 2 and 3, and the fourth gives 1 with multiplier 2.
TEST_F(Emitter, EveryThirdExtraBreakRaisesTheMultiplierAndTheCountGoesOnAcrossBursts) {
    auto& templ = MakeTemplate();
    auto& emitter = MakeEmitter("Crate", &templ);
    Break("Crate");
    Break("Crate");
    Break("Crate");
    EXPECT_EQ(emitter.emitIteration(), 3);
    EXPECT_EQ(emitter.burstMultiplier(), 1);
    Break("Crate");
    EXPECT_EQ(emitter.emitIteration(), 1);
    EXPECT_EQ(emitter.burstMultiplier(), 2);
    // Multiplier 2 makes 2 x 10 parts, or 20 x 0.15 = 3 s of waits. The extra time allows for each
    // wait running on to the next frame.
    tw.StepSeconds(3.6f);
    EXPECT_EQ(emitter.emittedCount(), 20);
    EXPECT_FALSE(emitter.isEmitting());
    EXPECT_EQ(emitter.burstMultiplier(), 1);

    Break("Crate");
    Break("Crate");
    Break("Crate");  // a new burst with two extra breaks
    tw.StepSeconds(1.9f);
    EXPECT_FALSE(emitter.isEmitting());
    // The burst's end resets the multiplier but not this count. It stays at 3, so the next burst
    // wraps on its first extra break instead of its third.
    EXPECT_EQ(emitter.emitIteration(), 3);
    Break("Crate");
    Break("Crate");  // the first extra break of this burst raises it
    EXPECT_EQ(emitter.burstMultiplier(), 2);
}

TEST_F(Emitter, PartsStartAtTheDefaultOffsetAndGoBackToThePool) {
    auto& templ = MakeTemplate();
    auto& emitter = MakeEmitter("Crate", &templ);
    emitter.transform().SetPosition({0, 5, 0});
    Break("Crate");
    tw.Step(2);
    // The parts are found below the emitter, which is why the offset is read as a local position
    // and does not depend on the emitter standing at height 5.
    auto parts = emitter.GetComponentsInChildren<CargoPart>();
    ASSERT_FALSE(parts.empty());
    EXPECT_FLOAT_EQ(parts[0]->transform().localPosition().x, -0.5f);
    EXPECT_EQ(parts[0]->gameObject().layer(), 0);
    tw.StepSeconds(0.6f);
    EXPECT_FALSE(parts[0]->gameObject().activeSelf());  // its delay has passed
    auto* pool = emitter.GetComponent<Utilities::ObjectPoolUtility>();
    EXPECT_GT(pool->Pool()->CountInactive(), 0);
}

TEST_F(Emitter, ATemplateWithoutACargoPartOrNoTemplateEndsTheBurstWithAWarning) {
    auto& partless = MakeEmitter("Crate", &MakeTemplate(false));
    auto& empty = MakeEmitter("Vase", nullptr);
    // Taken after both emitters are built, so that a warning logged while building them is not
    // mistaken for one from the bursts.
    int before = tw.log().Count(engine::LogLevel::Warning);
    Break("Crate");
    Break("Vase");
    tw.Step(3);  // would spin for ever in the burst's first step
    for (CargoPartEmitter* emitter : {&partless, &empty}) {
        EXPECT_FALSE(emitter->isEmitting());
        EXPECT_EQ(emitter->emittedCount(), 0);
    }
    EXPECT_GE(tw.log().Count(engine::LogLevel::Warning), before + 2) << testing::PrintToString(tw.log().Texts());
    // The item without a CargoPart was already drawn from the pool when the burst gave up, so it
    // has to be handed back. Equal counts mean that none is still out.
    auto* pool = partless.GetComponent<Utilities::ObjectPoolUtility>()->Pool();
    EXPECT_EQ(pool->CountAll(), pool->CountInactive());  // the item went back
}

}  // namespace
