/*
 * Checks that tween settings written as text in scene data arrive in code as intended. Ease names
 * used by the loader must agree with those of the easing library, and a path component is filled
 * from JSON through the same ReadComponent call that takes a load context for its messages.
 */
#include "engine/scene/DataValue.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/TweenPathComponent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The name table is indexed by enum value, so an ease added or moved in one place only would make
// the data name another curve.
TEST(TweenData, EaseNamesInDataAreTheLibraryNames) {
    for (int i = 0; i < engine::kEaseCount; ++i)
        EXPECT_STREQ(engine::EnumNames<engine::Ease>::names[i], engine::Eases::Name(static_cast<engine::Ease>(i)));
}

TEST(TweenData, PathComponentReadsItsDesignerFields) {
    testing_support::TestWorld w;
    auto& go = w.Create("Animal");
    auto& path = go.AddComponent<engine::TweenPathComponent>();
    // Kept in a named variable because the DataValue below is given its address. One enum name is
    // deliberately unknown, while the fields around it must still be read.
    const nlohmann::json fields = nlohmann::json::parse(R"({
        "waypoints": [[0, 0, 1], [2, 0, 1]], "duration": 12, "isSpeedBased": true,
        "ease": "OutBack", "pathType": "Linear", "loopType": "Yoyo", "loops": 2,
        "lookAhead": true, "pathMode": "Wobbly" })");
    engine::LoadContext ctx("scenes/Test.json");
    engine::SceneLoader::ReadComponent(path, engine::DataValue(&fields, "components[0]"), ctx);
    ASSERT_EQ(path.waypoints.size(), 2u);
    EXPECT_EQ(path.waypoints[1], (engine::Vector3{2, 0, 1}));
    EXPECT_FLOAT_EQ(path.duration, 12.0f);
    EXPECT_TRUE(path.isSpeedBased);
    EXPECT_EQ(path.ease, engine::Ease::OutBack);
    EXPECT_EQ(path.pathType, engine::PathType::Linear);
    EXPECT_EQ(path.loopType, engine::LoopType::Yoyo);
    EXPECT_EQ(path.loops, 2);
    // An unknown name keeps the default and says where it was.
    EXPECT_EQ(path.pathMode, engine::PathMode::Full3D);
    EXPECT_TRUE(w.log().Contains(engine::LogLevel::Warning, "Wobbly"));
}

}  // namespace
