/*
 * Records what happens during a shop trip in one journal, each entry stamped with its frame, and
 * offers searches over it. The constructor empties the journal, builds the world and subscribes to
 * the announcements; probes in the scene write to the same journal through Note. OpenShop empties
 * it again once the shop is up, so Find, Count and InOrder see only what a test sets off
 * afterwards.
 */
#include "tests/shop/managers/ContinuityFixture.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

namespace continuity_tests {

using ::Events::ShopEvents;

// One static list, so listeners and probes can write without knowing the fixture. It outlives each
// test, which is why the constructor clears it.
std::vector<Entry>& Journal() {
    static std::vector<Entry> journal;
    return journal;
}

void Note(const std::string& what) { Journal().push_back({what, engine::Time::frameCount()}); }

ContinuityTest::ContinuityTest() {
    engine::Resources::SetContentRoot(SHOP_TEST_CONTENT);
    Journal().clear();
    world = std::make_unique<testing_support::TestWorld>();
    // The position of each id matters: the destructor removes listeners by index, so a new entry
    // needs its matching line there.
    _listeners = {
        Manager::OnLoadStarted.AddListener([](bool leave) { Note(leave ? "LoadStarted(true)" : "LoadStarted(false)"); }),
        Manager::OnLoadCompleted.AddListener([] { Note("LoadCompleted"); }),
        ShopEvents::OnShopInactive.AddListener([] { Note("ShopInactive"); }),
        ShopEvents::OnShopActive.AddListener([] { Note("ShopActive"); }),
        ShopEvents::OnShopOpen.AddListener([] { Note("ShopOpen"); }),
        ShopEvents::OnGrabberJobStarted.AddListener([] { Note("GrabberJobStarted"); }),
        ShopEvents::OnGrabberJobEnded.AddListener([] { Note("GrabberJobEnded"); }),
    };
    // Captures this, so it must be removed before the fixture is gone.
    _progressListener = Manager::OnLoadProgress.AddListener([this](float value) { progress.push_back(value); });
}

ContinuityTest::~ContinuityTest() {
    Manager::OnLoadStarted.RemoveListener(_listeners[0]);
    Manager::OnLoadCompleted.RemoveListener(_listeners[1]);
    ShopEvents::OnShopInactive.RemoveListener(_listeners[2]);
    ShopEvents::OnShopActive.RemoveListener(_listeners[3]);
    ShopEvents::OnShopOpen.RemoveListener(_listeners[4]);
    ShopEvents::OnGrabberJobStarted.RemoveListener(_listeners[5]);
    ShopEvents::OnGrabberJobEnded.RemoveListener(_listeners[6]);
    Manager::OnLoadProgress.RemoveListener(_progressListener);
    // Dropped by hand while settings still exists, because the manager in the world points to it.
    // With the listeners already removed, announcements made during teardown are not recorded.
    world.reset();
}

ContinuityTest::Manager& ContinuityTest::MakeManager(float delay) {
    // The fixture owns the settings; a second call destroys those the first manager was given.
    settings = std::make_unique<Brackwell::Settings::LevelSettings>();
    settings->delayFromLoadingScene = delay;
    settings->tutorial = "Level_Tutorial";
    settings->levels = {"Shop_Small", "Shop_Other"};
    Manager& manager = world->Create("ShopContinuityManager").AddComponent<Manager>();
    manager.levelSettings = settings.get();
    manager.testScene = "Level_Test";
    return manager;
}

void ContinuityTest::OpenShop() {
    world->LoadScene("Shop_Small");
    world->Step();  // the units' first frames: they join the list
    Journal().clear();
}

engine::GameObject* ContinuityTest::ShopObject(const std::string& name) {
    engine::Scene* shop = world->world().GetSystem<engine::SceneManager>().GetSceneByName("Shop_Small");
    // Null while Shop_Small is not loaded, so callers can ask during a trip.
    return shop ? shop->Find(name) : nullptr;
}

// A start past the end gives -1, but a negative one is not checked and must not be passed.
int ContinuityTest::Find(const std::string& what, int from) const {
    for (int i = from; i < static_cast<int>(Journal().size()); ++i)
        if (Journal()[i].what == what) return i;
    return -1;
}

int ContinuityTest::Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : Journal())
        if (e.what == what) ++n;
    return n;
}

::testing::AssertionResult ContinuityTest::InOrder(const std::vector<std::string>& entries) const {
    // Starting at -1 makes the first search begin at entry 0. Each later search begins after the
    // last match, so a name listed twice needs two entries: with a journal of A, B the list A, B
    // passes, while B, A fails.
    int at = -1;
    for (const std::string& what : entries) {
        int next = Find(what, at + 1);
        if (next < 0) {
            // Searching again from the start tells an entry that is missing altogether from one
            // that only occurs before its predecessor.
            return ::testing::AssertionFailure()
                   << "'" << what << "' " << (Find(what) < 0 ? "never happened" : "came too early");
        }
        at = next;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace continuity_tests

ENGINE_COMPONENT(continuity_tests::JournalProbe)
