/*
 * Builds a small game of two scenes and records which scene each object made by a Maker lands in.
 * SetUp writes the project and scene files, points the resources at them and starts a world; tests
 * then load the scenes and set off callbacks. Each of these ends in Maker::Make, which notes the
 * new object in Made and MadeObjects and gives it a Ticker that counts in Ticks. These records are
 * static and outlive a world, so they are cleared for every new game.
 */
#include "tests/engine/scene/MembershipFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Channel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/RunState.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"

#include <filesystem>

namespace membership {
namespace {

constexpr const char* kProject = R"({ "productName": "CargoShop", "scenes": ["Shop", "Level"] })";

// Each scene has a listener, a spawner that makes objects while it goes, and
// an overlay canvas with one button; the level also has a maker of owned
// tweens. The two buttons do not overlap.
std::string SceneData(const std::string& prefix, float buttonX, bool withTweens) {
    // The fragment brings its own trailing comma, so the object list stays valid JSON with or
    // without it.
    std::string tweener = withTweens
        ? R"({ "name": "LevelTweener", "components": [ { "type": "Maker", "tweens": true } ] },)"
        : "";
    // The prefix keeps names distinct between the scenes, such as ShopListener and LevelListener,
    // because tests look objects up by name alone.
    return R"({ "objects": [
      { "name": ")" + prefix + R"(Listener", "components": [ { "type": "Maker", "listen": true } ] },
      { "name": ")" + prefix + R"(Spawner", "components": [ { "type": "Maker", "onDisable": true, "onDestroy": true } ] },
      )" + tweener + R"(
      { "name": ")" + prefix + R"(Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [
          { "name": ")" + prefix + R"(Button", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                "sizeDelta": [100, 100], "anchoredPosition": [)" + std::to_string(buttonX) + R"(, 200] },
              { "type": "Image" },
              { "type": "Button" } ] } ] } ] })";
}

}  // namespace

engine::Event<>& Ping() {
    static engine::Channel<> channel;
    return channel;
}

std::map<std::string, int>& Ticks() {
    static std::map<std::string, int> ticks;
    return ticks;
}

std::vector<std::string>& Made() {
    static std::vector<std::string> made;
    return made;
}

std::map<std::string, engine::Ref<engine::GameObject>>& MadeObjects() {
    static std::map<std::string, engine::Ref<engine::GameObject>> objects;
    return objects;
}

// No scene is passed to Create, so the scene noted here is the one the engine chose for the
// running callback. ShopListener making "Ping" in the shop is noted as "ShopListener.Ping@Shop".
engine::GameObject& Maker::Make(const std::string& why) {
    engine::GameObject& go = engine::GameObject::Create(gameObject().name + "." + why);
    go.AddComponent<Ticker>();
    Made().push_back(go.name + "@" + go.scene()->name());
    // A second object of the same name replaces the first here, while Made keeps an entry for
    // both.
    MadeObjects()[go.name] = engine::Ref<engine::GameObject>(&go);
    return go;
}

void Maker::OnEnable() {
    if (listen) Ping().Add(this, &Maker::OnPing);
}

void Maker::OnDisable() {
    // Depends on listen being the same as in OnEnable, or the maker would stay on the channel.
    if (listen) Ping().Remove(this, &Maker::OnPing);
    if (onDisable) Make("OnDisable");
}

void Maker::OnDestroy() {
    if (onDestroy) Make("OnDestroy");
    if (replicate) {
        engine::GameObject& copy = Make("Copy");
        // The copy replicates too, so destroying Chain makes Chain.Copy, whose destruction makes
        // Chain.Copy.Copy, and so on. Nothing here ends the chain.
        copy.AddComponent<Maker>().replicate = true;
    }
}

void Maker::Start() {
    if (tweens) StartTweens(*this);
}

void Maker::StartTweens(Maker& owner) {
    // Tween callbacks run in the tween stage, outside every component's
    // callback: only the owner says where their objects belong.
    Maker* o = &owner;
    // This maker supplies the value and is the target, while owner makes the object on completion.
    // The value itself is not checked, only that the tween ends.
    engine::Tweens::To<float>([this] { return _value; }, [this](const float& v) { _value = v; }, 1.0f, 0.1f)
        .SetTarget(*this)
        .SetOwner(owner)
        .OnComplete([o] { o->Make("TweenComplete"); });
    engine::Tweens::DelayedCall(0.1f, [o] { o->Make("DelayedCall"); }).SetOwner(owner);
    engine::Tweens::NewSequence().AppendInterval(0.1f).AppendCallback([o] { o->Make("SequenceCallback"); }).SetOwner(
        owner);
}

void Maker::Update() {
    if (!raiseNextFrame) return;
    // Cleared before raising, so one request gives one raise. Raising inside Update makes this
    // component the running one while listeners from either scene are called.
    raiseNextFrame = false;
    Ping().Raise();
}

void Ticker::Awake() { StartRoutine(Tick()); }

// Has no end of its own, so a count that still grows after an unload gives away a routine left
// running. It waits before it counts, so starting it adds nothing.
engine::Routine Ticker::Tick() {
    for (;;) {
        co_await engine::NextFrame{};
        ++Ticks()[gameObject().name];
    }
}

void MembershipTest::SetUp() {
    namespace fs = std::filesystem;
    fs::create_directories(content / "scenes");
    testing_support::WriteBytes(content / "project.json", kProject);
    testing_support::WriteBytes(content / "scenes" / "Shop.json", SceneData("Shop", 200.0f, false));
    testing_support::WriteBytes(content / "scenes" / "Level.json", SceneData("Level", 600.0f, true));
    // The files must be in place and the root set before NewWorld, since the tests load scenes
    // from there by name.
    engine::Resources::SetContentRoot(content.path().string());
    NewWorld();
}

void MembershipTest::NewWorld() {
    // Destroys the old world before the next is built. Assigning alone would construct the new one
    // while the old still lived.
    tw.reset();
    tw = std::make_unique<testing_support::TestWorld>();
    engine::Screen::Set(1080, 1920, 400);
    tw->world().GetSystem<engine::InputSystem>();  // samples input before the canvases route it
}

void MembershipTest::LoadShopAndLevel() {
    ASSERT_NE(tw->LoadScene("Shop"), nullptr);
    ASSERT_NE(tw->LoadScene("Level", engine::LoadSceneMode::Additive), nullptr);
    tw->Step();  // first frames
    // Loading the level additively must leave the shop active, as tests rely on this to tell an
    // object's own scene from the active one.
    ASSERT_EQ(scenes().GetActiveScene(), shop());
}

void MembershipTest::UnloadLevel() {
    // Unloading only starts here; the step below must finish it.
    auto op = scenes().UnloadSceneAsync("Level");
    tw->Step();
    ASSERT_TRUE(op->isDone());
    ASSERT_EQ(level(), nullptr);
}

Maker& MembershipTest::MakerNamed(const std::string& name) {
    engine::GameObject* go = engine::FindGameObject(name);
    // Throws because a function that returns a reference cannot use the ASSERT macros.
    if (!go || !go->GetComponent<Maker>()) throw std::runtime_error("no maker " + name);
    return *go->GetComponent<Maker>();
}

std::string MembershipTest::SceneOf(const std::string& objectName) {
    auto it = MadeObjects().find(objectName);
    if (it == MadeObjects().end()) return "never made";
    // The entry outlives its object, so the reference is tested before it is followed. This keeps
    // "gone" apart from "never made".
    if (!it->second) return "gone";
    return it->second->scene()->name();
}

}  // namespace membership

ENGINE_COMPONENT(membership::Maker)
// The test's own records start afresh with every game.
ENGINE_RUN_STATE([] {
    // Otherwise an entry from an earlier case, such as "LevelSpawner.OnDisable@Level", could
    // satisfy a later one.
    membership::Ticks().clear();
    membership::Made().clear();
    membership::MadeObjects().clear();
})
