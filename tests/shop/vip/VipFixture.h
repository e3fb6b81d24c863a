#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataUtility.h"
#include "framework/events/CustomerEvents.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/actors/CustomerVIP.h"
#include "shop/managers/CustomerVIPManager.h"
#include "shop/managers/ShopInfoSettings.h"
#include "shop/ui/CurtainUI.h"
#include "shop/ui/ShopCustomerUI.h"
#include "shop/ui/ShopIntroUI.h"
#include "tests/shop/runs/RunsFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace vip_tests {

using Job = Shop::Actors::Customers::Base::CustomerSettings;
using Shop::Actors::Customers::Base::CustomerVIP;
using Shop::Managers::CustomerVIPManager;
using VIPRecord = Brackwell::Manager::Data::Types::ShopCustomerVIPData;

// Shop_01 with its customer and VIP managers, its offer card and jobs made
// by the test. The curtain is taken away, so an accepted job loads nothing:
// the test plays the trip's part itself (the shop hidden and shown again,
// every tween killed, the level's result, the job's end).
class VipFixture : public runs_tests::RunsFixture {
protected:
    CustomerVIPManager* vips = nullptr;
    ShopCustomerUI* card = nullptr;

    // Jobs named A, B, C... paying 100, 200, 300... with a `timer` s offer.
    void OpenWithJobs(int jobs, float timer = 10.0f, int savedIndex = -1) {
        _jobs.clear();
        if (savedIndex >= 0) Brackwell::Utilities::Data::DataUtility::Save("Shop_VIP", VIPRecord(savedIndex));
        OpenWithManager("Shop_01", 600);
        ASSERT_NE(manager, nullptr);
        if (auto* curtain = engine::FindObjectOfType<UI::CurtainUI>()) curtain->gameObject().SetActive(false);
        // A new game's intro card covers the shop until tapped; these tests open the shop themselves.
        if (auto* intro = engine::FindObjectOfType<Shop::UI::ShopIntroUI>()) intro->gameObject().SetActive(false);
        card = engine::FindObjectOfType<ShopCustomerUI>();
        ASSERT_NE(card, nullptr) << "the shop's offer card";
        ASSERT_TRUE(card->messageTMP && card->amountTMP && card->acceptButton && card->skipButton && card->fill);
        ShopInfoSettings* info = Shop::Managers::ShopInfoManager::Instance()->Info();
        info->vipCustomerSettings.clear();
        for (int i = 0; i < jobs; ++i) {
            auto& job = *_jobs.emplace_back(std::make_unique<Job>());
            job.name = std::string(1, static_cast<char>('A' + i));
            job.message = "Job " + job.name;
            job.amount = 100 * (i + 1);
            job.timer = timer;
            job.level = "Level_Test";
            info->vipCustomerSettings.emplace_back(&job);
        }
        vips = manager->GetComponent<CustomerVIPManager>();
        ASSERT_NE(vips, nullptr);
    }

    Job* JobAt(int i) { return _jobs.at(static_cast<size_t>(i)).get(); }
    static int SavedIndex() {
        return Brackwell::Utilities::Data::DataUtility::Load("Shop_VIP", VIPRecord(-1)).jobIndex;
    }

    // Calls a VIP in and waits until its offer is up.
    CustomerVIP* CallVIP() {
        vips->SpawnVIPCustomer();
        CustomerVIP* vip = vips->CurrentVIP();
        EXPECT_NE(vip, nullptr);
        if (!vip) return nullptr;
        EXPECT_TRUE(tw->StepUntil([&] { return card->IsVisible(); }, 1200)) << "the VIP reaches its place";
        tw->StepSeconds(0.3f);  // the card has faded in and takes taps
        return vip;
    }

    // What a trip to a cargo level does to the shop, the level's result
    // included (nothing for a refill trip's result that the job ignores).
    void Trip(bool won) {
        engine::Tweens::KillAll();
        Events::ShopEvents::ShopInactive();
        tw->Step();
        if (won)
            Brackwell::Events::LevelEvents::OnCompleted.Raise();
        else
            Brackwell::Events::LevelEvents::OnFailed.Raise();
        Events::ShopEvents::ShopActive();
        Events::ShopEvents::ShopOpen();
        Events::ShopEvents::OnGrabberJobEnded.Raise();
    }

private:
    std::vector<std::unique_ptr<Job>> _jobs;
};

}  // namespace vip_tests
