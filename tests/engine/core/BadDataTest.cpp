// Designer files written to break the loaders: every one is reported with its
// file and place, and the game goes on with what it can read.
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

using coretest::Probe;
using engine::LogLevel;
using testing_support::TempFolder;
using testing_support::TestWorld;
using testing_support::WriteBytes;

namespace {

// Each test gets a temporary content folder with a project that lists the scenes Good and Bad.
// Good holds one object, Survivor, whose presence shows whether the earlier scene outlived a
// refused load.
class BadData : public ::testing::Test {
protected:
    BadData() {
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "templates");
        std::filesystem::create_directories(content / "Settings");
        WriteBytes(content / "project.json", R"({"scenes": ["Good", "Bad"]})");
        WriteBytes(content / "scenes/Good.json", R"({"objects": [{"name": "Survivor"}]})");
        // From here on, scenes, templates, assets and project settings are read from the temporary
        // folder.
        engine::Resources::SetContentRoot(content.path().string());
    }
    // Runs before the members are destroyed, so the content root leaves the temporary folder while
    // that folder still exists.
    ~BadData() override { coretest::UseTestContent(); }

    // Loads Good, then tries Bad with `text`; Good stays when Bad is refused.
    engine::Scene* LoadBad(const std::string& text) {
        WriteBytes(content / "scenes/Bad.json", text);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_NE(tw.LoadScene("Good"), nullptr);
        return tw.LoadScene("Bad");
    }
    // Null both when the object is absent and when it has no Probe, so callers assert on the
    // result first.
    Probe* ProbeOn(const std::string& name) {
        auto* go = engine::FindGameObject(name);
        return go ? go->GetComponent<Probe>() : nullptr;
    }

    // Declared before the world so that it is destroyed after it.
    TempFolder content;
    TestWorld tw;
};

// One broken scene: the name becomes the test's suffix, the text is the whole file, and where is
// the piece of the error that must give its position.
struct UnreadableText {
    const char* name;
    const char* text;
    const char* where;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const UnreadableText& c, std::ostream* os) { *os << c.name; }

class UnreadableScene : public BadData, public ::testing::WithParamInterface<UnreadableText> {};

TEST_P(UnreadableScene, IsRefusedWithFileAndPlaceAndTheGameGoesOn) {
    EXPECT_EQ(LoadBad(GetParam().text), nullptr);
    EXPECT_NE(engine::FindGameObject("Survivor"), nullptr) << "the scene before it stays";
    auto errors = tw.log().Texts(LogLevel::Error);
    // Exactly one error: a broken file must not set off a string of follow-up messages.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenes/Bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().where), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableScene,
    ::testing::Values(
        UnreadableText{"NumberPastDoubleRange", "{\"objects\": [\n {\"name\": \"A\", \"transform\": {\"position\": [1e999, 0, 0]}}]}",
                       "line 2"},
        UnreadableText{"NegativeNumberPastDoubleRange", "{\"objects\": [{\"name\": \"A\", \"x\": -6e600}]}", "line 1"},
        UnreadableText{"CutShort", "{\"objects\": [{\"name\": \"A\"", "line 1"},
        UnreadableText{"NotUtf8", "{\"objects\": [{\"name\": \"\xC3\x28\"}]}", "line 1"}),
    [](const ::testing::TestParamInfo<UnreadableText>& info) { return std::string(info.param.name); });

TEST_F(BadData, UnreadableTemplatesAssetsAndProjectSettingsAreReportedAndSkipped) {
    WriteBytes(content / "templates/Huge.json", R"({"name": "Huge", "transform": {"scale": 6e600}})");
    WriteBytes(content / "Settings/Huge.json", R"({"type": "ProbeSettings", "level": 1e999})");
    // The scene text itself is valid, so the load succeeds; only the object built on the broken
    // template is lost, and the one after it is still made.
    ASSERT_NE(LoadBad(R"({"objects": [{"template": "Huge"}, {"name": "After"}]})"), nullptr);
    EXPECT_NE(engine::FindGameObject("After"), nullptr);
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "templates/Huge.json: line 1"));

    EXPECT_EQ(engine::Resources::LoadAsset("Settings/Huge"), nullptr);
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "Settings/Huge.json: line 1"));

    // The scenes and layers here are fine. The one number past the double range spoils the whole
    // file, so not even the scene Good may be taken from it.
    WriteBytes(content / "project.json", R"({"scenes": ["Good"], "layers": {"8": "Cargo"}, "n": 1e400})");
    engine::ProjectSettings::Reload();
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "project.json: line 1"));
    EXPECT_FALSE(engine::ProjectSettings::HasScene("Good")) << "the defaults are used, not half a file";
}

TEST_F(BadData, ALayerKeyThatIsNotWhollyANumberIsRefusedByName) {
    // "8x" and " 9" would pass a lenient conversion that skips leading blanks or stops at the
    // first non-digit. "99" is a whole number but is refused as a layer too, and "10" shows that
    // good keys beside them survive.
    WriteBytes(content / "project.json",
               R"({"scenes": ["Good"], "layers": {"8x": "Cargo", " 9": "Grabber", "99": "Far", "10": "Boats"}})");
    engine::ProjectSettings::Reload();
    for (const char* key : {"/layers/8x", "/layers/ 9", "/layers/99"})
        EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, std::string("project.json at ") + key)) << key;
    // -1 is the answer for a name that no layer has.
    EXPECT_EQ(engine::ProjectSettings::LayerIndex("Cargo"), -1) << "not taken as layer 8";
    EXPECT_EQ(engine::ProjectSettings::LayerIndex("Grabber"), -1);
    EXPECT_EQ(engine::ProjectSettings::LayerIndex("Boats"), 10) << "the good key beside them is read";
    EXPECT_TRUE(engine::ProjectSettings::HasScene("Good"));
}

// The value is raw JSON text, pasted in unquoted, so one struct can hold a number or an array.
struct OutOfRange {
    const char* field;
    const char* value;
};

class FieldOutOfRange : public BadData, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(FieldOutOfRange, IsRefusedWithAWarningAndTheDefaultKept) {
    // For count this builds {"type": "Probe", "label": "read", "count": 99999999999}. The label
    // comes along to show that a refused field does not cost the others.
    std::string text = std::string(R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "read", ")") +
                       GetParam().field + "\": " + GetParam().value + "}]}]}";
    ASSERT_NE(LoadBad(text), nullptr);
    Probe* p = ProbeOn("P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "read") << "the other fields are read";
    // These are the Probe's defaults. All three are checked in every case, so a bad value may not
    // leak into another field either.
    EXPECT_EQ(p->count, 0);
    EXPECT_EQ(p->speed, 1.0f);
    EXPECT_EQ(p->offset, engine::Vector3(0.0f));
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, std::string("/objects/0/components/0/") + GetParam().field))
        << GetParam().value;
}

// The count values miss the 32-bit range: -2147483649 is one below the minimum, and
// 18446744073709551615 would turn into -1 if simply cut to 32 bits. The speed values fit a double
// but not a float, whose largest value is about 3.4e38. One bad element refuses the whole offset.
INSTANTIATE_TEST_SUITE_P(Cases, FieldOutOfRange,
                         ::testing::Values(OutOfRange{"count", "99999999999"}, OutOfRange{"count", "-2147483649"},
                                           OutOfRange{"count", "18446744073709551615"}, OutOfRange{"count", "1e300"},
                                           OutOfRange{"speed", "1e39"}, OutOfRange{"speed", "-3.5e38"},
                                           OutOfRange{"offset", "[0, 1e39, 0]"}));

TEST_F(BadData, ObjectsNestedPastTheLimitAreSkippedWithoutRunningOutOfStack) {
    const int depth = 20000;
    std::string text = R"({"objects": [)";
    // Each round opens one object and its children array; the second loop closes them in the same
    // number, which keeps the text valid JSON.
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "]}";
    ASSERT_NE(LoadBad(text), nullptr);
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "nest deeper than 64 levels"));
    // Thousands of levels are dropped, yet the limit is reported once and not per object.
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 1);

    int levels = 0;
    // Follows the first child downwards from the N that is found, which must be the outermost for
    // the count to cover the whole chain.
    for (engine::GameObject* go = engine::FindGameObject("N"); go;) {
        ++levels;
        auto children = go->transform().children();
        go = children.empty() ? nullptr : &children.front()->gameObject();
    }
    EXPECT_EQ(levels, engine::SceneLoader::kMaxNesting);
}

}  // namespace
