#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/events/ShopEvents.h"
#include "framework/settings/LevelSettings.h"
#include "shop/managers/ShopContinuityManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace continuity_tests {

struct Entry {
    std::string what;
    int frame;
};
std::vector<Entry>& Journal();
void Note(const std::string& what);

// Writes its enables and disables to the journal.
class JournalProbe : public engine::Behaviour {
public:
    std::string label;
    static void Describe(engine::TypeInfo<JournalProbe>& type) {
        type.Base<engine::Behaviour>().Field("label", &JournalProbe::label);
    }

protected:
    void OnEnable() override { Note(label + " enabled"); }
    void OnDisable() override { Note(label + " disabled"); }
};

// A shop scene (tests/shop/managers/content) and a continuity manager, with
// every announcement of the trip written to the journal.
class ContinuityTest : public ::testing::Test {
protected:
    using Manager = Shop::Managers::ShopContinuityManager;

    ContinuityTest();
    ~ContinuityTest() override;

    Manager& MakeManager(float delay = 1.5f);
    void OpenShop();
    bool SceneLoaded(const std::string& name) { return world->world().GetSystem<engine::SceneManager>().GetSceneByName(name) != nullptr; }
    engine::GameObject* ShopObject(const std::string& name);
    // Index of the first journal entry `what` at or after `from`, or -1.
    int Find(const std::string& what, int from = 0) const;
    int Count(const std::string& what) const;
    // Each entry present, each after the one before it: a missing entry fails
    // the check rather than reading as "before everything".
    ::testing::AssertionResult InOrder(const std::vector<std::string>& entries) const;
    testing_support::LogCapture& log() { return world->log(); }

    std::unique_ptr<Brackwell::Settings::LevelSettings> settings;
    std::unique_ptr<testing_support::TestWorld> world;
    std::vector<float> progress;

private:
    std::vector<uint64_t> _listeners;
    uint64_t _progressListener = 0;
};

}  // namespace continuity_tests
