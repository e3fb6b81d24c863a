#pragma once
// A shop scene and a cargo level built from data written here, with
// components that make objects from every kind of callback, for the tests of
// which scene those objects belong to.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace membership {

// The channel the makers listen on and raise.
engine::Event<>& Ping();
// Frames of every-frame callbacks and routine steps of each made object, by name.
std::map<std::string, int>& Ticks();
// "<object name>@<scene name>" for every object a maker made, in order.
std::vector<std::string>& Made();
// The objects the makers made, by name: empty once destroyed.
std::map<std::string, engine::Ref<engine::GameObject>>& MadeObjects();

// Makes a root object "<own name>.<why>" (with a Ticker on it) from the
// callbacks its designer flags name.
class Maker : public engine::Behaviour {
public:
    bool listen = false;     // on Ping from enable to disable
    bool onDisable = false;  // makes one in its disable
    bool onDestroy = false;  // makes one in its destruction
    bool tweens = false;     // starts owned tweens in its first frame
    bool raiseNextFrame = false;
    bool replicate = false;  // its destruction makes another of itself

    static void Describe(engine::TypeInfo<Maker>& t) {
        t.Base<engine::Behaviour>()
            .Field("listen", &Maker::listen)
            .Field("onDisable", &Maker::onDisable)
            .Field("onDestroy", &Maker::onDestroy)
            .Field("tweens", &Maker::tweens)
            .Operation("MakeClicked", &Maker::MakeClicked);
    }

    engine::GameObject& Make(const std::string& why);
    // A move tween's completion, a delayed call and a sequence callback, each
    // owned by `owner` and making its objects through it, after 0.1 s.
    void StartTweens(Maker& owner);
    void OnPing() { Make("Ping"); }
    void MakeClicked() { Make("Wired"); }
    void MakeHeard() { Make("Heard"); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    float _value = 0.0f;
};

// Counts its every-frame callbacks and the steps of a routine it starts at
// wake-up, so a test can see that nothing of it runs any more.
class Ticker : public engine::Behaviour {
protected:
    void Awake() override;
    void Update() override { ++Ticks()[gameObject().name]; }

private:
    engine::Routine Tick();
};

class MembershipTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Loads the shop, then the level over it additively.
    void LoadShopAndLevel();
    void UnloadLevel();
    engine::SceneManager& scenes() { return tw->world().GetSystem<engine::SceneManager>(); }
    engine::Scene* shop() { return scenes().GetSceneByName("Shop"); }
    engine::Scene* level() { return scenes().GetSceneByName("Level"); }
    Maker& MakerNamed(const std::string& name);
    // The scene a made object is in now; "gone" once it was destroyed.
    std::string SceneOf(const std::string& objectName);
    // A fresh game over the same content (for a table of cases).
    void NewWorld();

    testing_support::TempFolder content;
    std::unique_ptr<testing_support::TestWorld> tw;
};

}  // namespace membership
