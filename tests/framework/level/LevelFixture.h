/*
 * Gives level tests a disposable game: a temporary save folder, test content, a world, and helpers
 * that build a LevelManager, play levels and query the active scene and the log. The save folder
 * and content root are global settings, so they are set before the world is created, and the world
 * is gone before the save folder is reset. The fixture owns the level settings; the manager holds
 * a plain pointer to them.
 */
#pragma once
#include "engine/save/SaveStore.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/services/PublisherSdk.h"
#include "framework/events/LevelEvents.h"
#include "framework/level/LevelManager.h"
#include "framework/settings/LevelSettings.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace level_tests {

// A run of the game with its own save folder, the small catalogue of
// tests/framework/level/content and a fresh level lifecycle.
class LevelTest : public ::testing::Test {
protected:
    LevelTest() {
        engine::SaveStore::SetSaveDirectory(folder.path());
        engine::Resources::SetContentRoot(LEVEL_TEST_CONTENT);
        world = std::make_unique<testing_support::TestWorld>();
    }
    ~LevelTest() override {
        // Destroyed by hand, because members are destroyed after this body has run and the world
        // would then outlive the reset of the save directory.
        world.reset();
        engine::SaveStore::SetSaveDirectory({});
    }

    // Call it once per test: a second call frees the settings that the first manager still points
    // to.
    Brackwell::Manager::Level::LevelManager& MakeManager(std::vector<std::string> levels, bool loadOnStart = false) {
        settings = std::make_unique<Brackwell::Settings::LevelSettings>();
        settings->tutorial = "Tutorial";
        settings->levels = std::move(levels);
        auto& manager = world->Create("LevelManager").AddComponent<Brackwell::Manager::Level::LevelManager>();
        manager.settings = settings.get();
        manager.loadInitialLevelOnStart = loadOnStart;
        return manager;
    }

    // One level from its start to its end, as a level scene plays it.
    static void Play(bool won) {
        Brackwell::Events::LevelEvents::Started();
        if (won) Brackwell::Events::LevelEvents::Completed();
        else Brackwell::Events::LevelEvents::Failed();
    }

    std::string ActiveScene() {
        // Without an active scene the result is an empty string, so tests can compare names
        // without a null check.
        engine::Scene* scene = world->world().GetSystem<engine::SceneManager>().GetActiveScene();
        return scene ? scene->name() : std::string();
    }
    testing_support::LogCapture& log() { return world->log(); }
    // Counts lines, not occurrences: a line that holds the fragment twice counts once.
    int LinesWith(const std::string& fragment) {
        int n = 0;
        for (const std::string& line : log().Texts())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    testing_support::TempFolder folder;
    std::unique_ptr<Brackwell::Settings::LevelSettings> settings;
    std::unique_ptr<testing_support::TestWorld> world;
};

}  // namespace level_tests
