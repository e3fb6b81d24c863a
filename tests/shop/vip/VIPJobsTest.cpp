#include "tests/shop/vip/VipFixture.h"

#include "engine/ui/Button.h"

using namespace vip_tests;
using Brackwell::Events::UIEvents;

namespace {

class VIPJobsTest : public VipFixture {};

// Jobs A, B, C from a fresh save: A skipped, B won, C lost, then A again.
TEST_F(VIPJobsTest, JobsComeInTurnAndEveryEndingMovesTheSavedIndexOn) {
    OpenWithJobs(3);
    const int money = Money();

    CustomerVIP* vip = CallVIP();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(card->Settings(), JobAt(0));
    EXPECT_EQ(desk->ArrivalPointVIP()->CurrentCustomerVIP(), vip);
    card->skipButton->onClick.Invoke();
    EXPECT_EQ(vips->CurrentVIP(), nullptr);
    EXPECT_EQ(SavedIndex(), 1);
    EXPECT_EQ(desk->ArrivalPointVIP()->CurrentCustomerVIP(), nullptr) << "the skip frees the VIP place";
    ASSERT_TRUE(tw->StepUntil([&] { return !vip->gameObject().activeSelf(); }, 1200)) << "the VIP walks out";

    // B: accepted, won; the reward half a second after the return.
    vip = CallVIP();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(card->Settings(), JobAt(1));
    card->acceptButton->onClick.Invoke();
    EXPECT_TRUE(vips->IsJobAccepted());
    EXPECT_TRUE(vip->IsRequestGranted());
    Trip(true);
    EXPECT_EQ(SavedIndex(), 2) << "the index moves on at the return";
    EXPECT_EQ(vips->CurrentVIP(), vip);
    tw->StepSeconds(0.45f);
    EXPECT_EQ(Money(), money);
    tw->StepSeconds(0.1f);
    EXPECT_EQ(Money(), money + JobAt(1)->amount);
    EXPECT_EQ(vips->CurrentVIP(), nullptr);
    EXPECT_FALSE(vip->IsWaving()) << "a taken job is not called for again";
    const engine::Vector3 atDesk = vip->transform().position();
    tw->StepSeconds(1.4f);
    EXPECT_LT(glm::length(vip->transform().position() - atDesk), 0.05f) << "it stays 1.5 s with its reward";
    ASSERT_TRUE(tw->StepUntil([&] { return !vip->gameObject().activeSelf(); }, 1200));

    // C: accepted, lost; the VIP leaves a second after the return, unpaid.
    vip = CallVIP();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(card->Settings(), JobAt(2));
    card->acceptButton->onClick.Invoke();
    Trip(false);
    EXPECT_EQ(SavedIndex(), 0);
    tw->StepSeconds(0.9f);
    EXPECT_EQ(vips->CurrentVIP(), vip);
    tw->StepSeconds(0.2f);
    EXPECT_EQ(vips->CurrentVIP(), nullptr);
    EXPECT_EQ(Money(), money + JobAt(1)->amount);
    ASSERT_TRUE(tw->StepUntil([&] { return !vip->gameObject().activeSelf(); }, 1200));

    vip = CallVIP();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(card->Settings(), JobAt(0));
}

// Which job a VIP offers for a saved index, and where a skip moves it.
TEST_F(VIPJobsTest, TheSavedIndexPicksTheJobAndWrapsPastTheEndOfTheList) {
    struct Case {
        int jobs;
        int saved;
        int offered;  // -1: no VIP
        int next;
        bool warns;
    };
    for (const Case& k : {Case{3, 2, 2, 0, false}, Case{1, 0, 0, 0, false},
                          Case{2, 5, 1, 0, true},  // a list shortened since the save
                          Case{0, 0, -1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << k.jobs << " jobs, saved " << k.saved);
        tw.reset();  // a new game for each case
        tw = std::make_unique<testing_support::TestWorld>();
        OpenWithJobs(k.jobs, 10.0f, k.saved);
        log().Clear();
        vips->SpawnVIPCustomer();
        EXPECT_EQ(log().Count(engine::LogLevel::Warning) > 0, k.warns);
        if (k.offered < 0) {
            EXPECT_EQ(vips->CurrentVIP(), nullptr);
            EXPECT_TRUE(engine::FindObjectsOfType<CustomerVIP>(true).empty());
            continue;
        }
        ASSERT_NE(vips->CurrentVIP(), nullptr);
        EXPECT_EQ(vips->CurrentVIP()->Settings(), JobAt(k.offered));
        vips->SpawnVIPCustomer();
        EXPECT_EQ(engine::FindObjectsOfType<CustomerVIP>(true).size(), 1u) << "one VIP at a time";
        UIEvents::SkipVIPJobClicked();
        EXPECT_EQ(SavedIndex(), k.next);
    }
}

// The offer's countdown: left alone it skips the job; a trip stops it where
// it is and the return lets it go on; a trip that stopped it with no time
// left skips the job at the return; without the timer it waits for a button.
TEST_F(VIPJobsTest, TheOfferRunsOutOnItsCountdownAcrossATripButNeverStrandsTheVIP) {
    struct Case {
        const char* name;
        float timer;
        bool enableFillTimer;
        float tripAfter;  // seconds after the offer is up; < 0: no trip
        float skippedAfter;  // seconds after the return (or the offer); < 0: never
    };
    for (const Case& k : {Case{"left alone", 10.0f, true, -1.0f, 10.0f},
                          Case{"a trip with 4 s left", 10.0f, true, 6.0f, 4.0f},
                          Case{"a trip on its last frame", 0.0f, true, 0.0f, 0.0f},
                          Case{"no countdown", 10.0f, false, 5.0f, -1.0f}}) {
        SCOPED_TRACE(k.name);
        tw.reset();
        tw = std::make_unique<testing_support::TestWorld>();
        OpenWithJobs(2, k.timer, 0);
        card->enableFillTimer = k.enableFillTimer;
        int skips = 0;
        auto counter = UIEvents::OnSkipVIPJobClicked.AddListener([&skips] { ++skips; });
        vips->SpawnVIPCustomer();
        // The trip may start in the very frame the VIP makes its offer.
        auto trip = CustomerEvents::OnVIPCustomerArrived.AddListener([&k](Job*) {
            if (k.tripAfter == 0.0f) engine::Tweens::KillAll();
        });
        ASSERT_TRUE(tw->StepUntil([&] { return card->IsVisible(); }, 1200));
        CustomerEvents::OnVIPCustomerArrived.RemoveListener(trip);
        if (k.tripAfter >= 0.0f) {
            tw->StepSeconds(k.tripAfter);
            EXPECT_EQ(skips, 0);
            Trip(true);  // a refill trip: nothing to settle
            if (k.skippedAfter != 0.0f) {
                EXPECT_EQ(SavedIndex(), 0) << "a refill return leaves the index";
                EXPECT_TRUE(vips->CurrentVIP() != nullptr);
            }
        }
        if (k.skippedAfter < 0.0f) {
            tw->StepSeconds(30.0f);
            EXPECT_EQ(skips, 0);
            EXPECT_TRUE(card->IsVisible());
        } else {
            if (k.skippedAfter > 0.25f) {
                tw->StepSeconds(k.skippedAfter - 0.25f);
                EXPECT_EQ(skips, 0);
            }
            tw->StepSeconds(0.5f);
            EXPECT_EQ(skips, 1);
            EXPECT_FALSE(card->IsVisible());
            EXPECT_EQ(vips->CurrentVIP(), nullptr) << "the next VIP may come";
            EXPECT_EQ(SavedIndex(), 1);
        }
        UIEvents::OnSkipVIPJobClicked.RemoveListener(counter);
    }
}

// A trip started before the settlement's delay has run (every tween killed)
// still settles the job: the winner is paid, the loser's VIP sent off, and
// the next VIP may come.
TEST_F(VIPJobsTest, ATripStartedDuringTheSettlementStillSettlesTheJob) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        tw.reset();
        tw = std::make_unique<testing_support::TestWorld>();
        OpenWithJobs(2, 10.0f, 0);
        const int money = Money();
        CustomerVIP* vip = CallVIP();
        ASSERT_NE(vip, nullptr);
        card->AcceptJob();
        Trip(won);
        tw->StepSeconds(0.2f);
        EXPECT_EQ(vips->CurrentVIP(), vip);
        engine::Tweens::KillAll();  // the next trip begins
        EXPECT_EQ(vips->CurrentVIP(), nullptr);
        EXPECT_EQ(Money(), money + (won ? JobAt(0)->amount : 0));
        tw->StepSeconds(3.0f);
        EXPECT_EQ(Money(), money + (won ? JobAt(0)->amount : 0)) << "paid once";
        vips->SpawnVIPCustomer();
        ASSERT_NE(vips->CurrentVIP(), nullptr);
        EXPECT_EQ(vips->CurrentVIP()->Settings(), JobAt(1));
    }
}

}  // namespace
