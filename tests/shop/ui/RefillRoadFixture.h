#pragma once
#include "engine/animation/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/LevelEvents.h"
#include "framework/ui/LevelEndUI.h"
#include "levels/game/Cargo.h"
#include "levels/cargo/MoneyProgressCounter.h"
#include "shop/managers/ShopContinuityManager.h"
#include "shop/ui/CurtainUI.h"
#include "shop/ui/ShopIntroUI.h"
#include "shop/ui/SceneTransitionUI.h"
#include "shop/ui/ShopStockRefillUI.h"
#include "shop/ui/ShopStocksUI.h"
#include "tests/shop/scenes/ShopSceneFixture.h"

#include <memory>
#include <string>

namespace shop_tests {

// The refill road through the game's own scenes, step by step as the player
// takes it: the game started from its first scene, with a silent sound
// manager so the music's fades can be heard.
class RefillRoadFixture : public ShopSceneFixture {
protected:
    RefillRoadFixture() {
        engine::AudioOptions options;
        options.useDevice = false;
        engine::AudioManager::Start(options);
        engine::Screen::Set(720, 1280, 0.0f);  // a phone held upright, where the taps land
        tw->world().GetSystem<engine::InputSystem>();
    }
    ~RefillRoadFixture() override {
        tw.reset();
        engine::AudioManager::Shutdown();
    }

    static float Music() { return engine::AudioManager::Find()->playlistMasterVolume(); }

    bool Loaded(const std::string& name) {
        engine::Scene* scene = tw->world().GetSystem<engine::SceneManager>().GetSceneByName(name);
        return scene && scene->isLoaded();
    }
    void StartGame() {
        ASSERT_FALSE(engine::ProjectSettings::scenes().empty());
        PastTheTutorial();
        tw->LoadScene(engine::ProjectSettings::scenes().front());
        ASSERT_TRUE(tw->StepUntil([&] { return Loaded("Shop_01"); }, 200)) << "the onboarding shop after the delay";
        tw->StepSeconds(1.2f);  // the machines announced
        // A new game's first visit: the intro card is tapped open.
        tw->StepSeconds(0.5f);
        if (auto* intro = engine::FindObjectOfType<Shop::UI::ShopIntroUI>()) TapOn(*intro->openButton);
    }
    // Both shops with the ids of their two machines.
    struct ShopWithMachines {
        const char* shop;
        const char* machines[2];
    };
    static constexpr ShopWithMachines kShops[] = {
        {"Shop_01", {"Gravel", "Planks"}},
        {"Shop_02", {"Bricks", "Beams"}},
    };
    static engine::Ref<MachineSettings> SettingsOf(const std::string& id) {
        return engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_" + id);
    }
    // A new game over a save where both of the shop's machines are bought,
    // each with `stock` products.
    void NewGameWithMachines(const ShopWithMachines& shop, int stock) {
        tw.reset();
        tw = std::make_unique<testing_support::TestWorld>();
        for (const char* m : shop.machines) Save(*SettingsOf(m), MachineRecord(1, 0, stock));
    }
    // The shop opened by itself, its intro card (if it shows one) tapped.
    void OpenPastIntro(const std::string& shop) {
        OpenShop(shop);
        tw->StepSeconds(0.5f);
        if (auto* intro = engine::FindObjectOfType<Shop::UI::ShopIntroUI>()) TapOn(*intro->openButton);
    }
    ShopMachineHandler& Machine(const std::string& id) {
        for (ShopMachineHandler* m : Machines())
            if (m->settings->machineID == id) return *m;
        ADD_FAILURE() << "no machine " << id;
        return *Machines().front();
    }
    static UI::Shop::ShopStocksUI* PanelOf(const MachineSettings* machine) {
        for (auto* panel : engine::FindObjectsOfType<UI::Shop::ShopStocksUI>())
            if (panel->ShopMachineSettings() == machine) return panel;
        return nullptr;
    }
    static bool ButtonShown(const UI::Shop::ShopStocksUI& panel) {
        return panel.refillButton && panel.refillButton->transform().localScale().y > 0.99f;
    }
    // A crate's worth of products run through the machine, as a worker's
    // cycle takes them.
    void TakeProducts(ShopMachineHandler& machine, int count) {
        machine.StartMachine([] {});
        for (int i = 1; i < count; ++i) machine.NextCargo();
        tw->Step();
    }
    // A tap at the middle of a control on an overlay canvas, released the frame after.
    void TapOn(const engine::Component& control) {
        auto* rect = dynamic_cast<engine::RectTransform*>(&control.transform());
        ASSERT_TRUE(rect) << control.gameObject().name << " is not on a canvas";
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        engine::ScriptedInput::Tap({middle.x, middle.y});
        tw->Step(3);
    }
    // Every cargo item of the level dropped once through the goal counter
    // into the goal below it, a few at a time, until the level is won.
    void WinLevel() {
        ASSERT_TRUE(tw->StepUntil([] { return Brackwell::Events::LevelEvents::hasStarted(); }, 200));
        tw->StepSeconds(0.5f);  // the pile has settled
        auto* counter = engine::FindObjectOfType<MoneyProgressCounter>();
        ASSERT_TRUE(counter);
        const engine::Vector3 through = counter->transform().position();
        std::vector<engine::Ref<Cargo>> dropped;
        ASSERT_TRUE(tw->StepUntil(
            [&] {
                for (Cargo* cargo : engine::FindObjectsOfType<Cargo>()) {
                    bool seen = false;
                    for (const auto& d : dropped) seen = seen || d.get() == cargo;
                    if (seen) continue;
                    const float x = static_cast<float>(dropped.size() % 5) * 0.6f - 1.2f;
                    dropped.emplace_back(cargo);
                    // Let go of, as the bucket does when it opens: the pile no longer holds it.
                    cargo->transform().SetParent(nullptr, true);
                    cargo->transform().SetPosition(through + engine::Vector3(x, 0.0f, 0.0f));
                    break;  // one a frame, so they do not land inside each other
                }
                return Brackwell::Events::LevelEvents::hasEnded();
            },
            600));
    }

    // The level-end screen that shows once the level is won, ready for a tap.
    static Brackwell::UI::LevelEndUI* ShownLevelEnd() {
        for (auto* screen : engine::FindObjectsOfType<Brackwell::UI::LevelEndUI>())
            if (screen->levelEndType == Brackwell::UI::LevelEndUI::LevelEndType::Success && screen->canvasGroup() &&
                screen->canvasGroup()->alpha() >= 1.0f && screen->canvasGroup()->interactable)
                return screen;
        return nullptr;
    }
    static UI::CurtainUI* Curtain() { return engine::FindObjectOfType<UI::CurtainUI>(); }
    static UI::SceneTransitionUI* Transition() { return engine::FindObjectOfType<UI::SceneTransitionUI>(); }
};

}  // namespace shop_tests
