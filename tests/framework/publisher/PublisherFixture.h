/*
 * Gives publisher tests a world whose process-wide services point at per-test state. The save
 * folder, content root and command-line values are static, so they are set before the world is
 * built and the world is dropped before they are reset.
 */
#pragma once
#include "engine/save/SaveStore.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/services/LocalPublisherSdk.h"
#include "engine/services/LocalReviewClient.h"
#include "framework/core/DeveloperSettings.h"
#include "framework/events/LevelEvents.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace publisher_tests {

// Its own save folder, a content folder without developer settings, fresh
// service stand-ins and a fresh level lifecycle.
class PublisherTest : public ::testing::Test {
protected:
    PublisherTest() {
        engine::SaveStore::SetSaveDirectory(folder.path());
        engine::Resources::SetContentRoot(PUBLISHER_TEST_CONTENT);
        engine::LocalPublisherSdk::ClearCommandLineValues();
        world = std::make_unique<testing_support::TestWorld>();
    }
    ~PublisherTest() override {
        // Goes first, while the save directory is still the temporary folder, so anything saved
        // during teardown lands there.
        world.reset();
        engine::LocalPublisherSdk::ClearCommandLineValues();
        engine::SaveStore::SetSaveDirectory({});
    }

    // The cast is unchecked and holds as long as Get() returns the local SDK.
    engine::LocalPublisherSdk& sdk() { return static_cast<engine::LocalPublisherSdk&>(engine::PublisherSdk::Get()); }
    testing_support::LogCapture& log() { return world->log(); }
    // Counts lines, not occurrences: a line containing the fragment twice adds one.
    int LinesWith(const std::string& fragment) {
        int n = 0;
        for (const std::string& line : log().Texts())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    testing_support::TempFolder folder;
    Brackwell::Settings::DeveloperSettings developer;
    // Held by pointer so that its lifetime can be shorter than that of `folder` and `developer`,
    // whose address tests hand to components.
    std::unique_ptr<testing_support::TestWorld> world;
};

}  // namespace publisher_tests
