/*
 * Covers small stand-alone components in worlds of their own: a loading curtain that removes
 * itself, a rect that scales to its parent, a version label, the sound-name settings and a
 * button's click sound. Where a component does its work on waking, the object is built inactive
 * and switched on once its fields are set.
 */
#include "engine/core/Application.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/AudioSettings.h"
#include "framework/ui/ButtonSound.h"
#include "framework/ui/FadeCurtain.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/ParentFitter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Not an exact binary fraction, so the curtain test looks a little before or after each change and
// not on the very frame.
constexpr float kDt = 0.05f;

TEST(FadeCurtain, RemovesTheTextFadesAndThenRemovesItself) {
    testing_support::TestWorld world(kDt);
    auto& text = world.Create("Loading");
    auto& go = world.Create("Curtain");
    go.SetActive(false);
    auto& image = go.AddComponent<engine::Image>();
    auto& curtain = go.AddComponent<FadeCurtain>();
    // The text goes and the fade starts after 2 s. The image is partly clear at 2.1 s and fully
    // clear at 3.05 s, and the object is gone by 3.15 s.
    curtain.fadeDelay = 2.0f;
    curtain.loadingText = &text;
    go.SetActive(true);
    // These references turn false when their object is destroyed, which plain C++ references could
    // not show.
    engine::Ref<engine::GameObject> textRef(&text), curtainRef(&go);

    world.StepSeconds(1.9f);
    EXPECT_TRUE(textRef);
    EXPECT_FLOAT_EQ(image.color().a, 1.0f);
    world.StepSeconds(0.2f);  // 2.1 s
    EXPECT_FALSE(textRef);
    EXPECT_LT(image.color().a, 1.0f);
    EXPECT_GT(image.color().a, 0.0f);
    world.StepSeconds(0.95f);  // 3.05 s
    // Must hold before the next line, since image belongs to the curtain object.
    ASSERT_TRUE(curtainRef);
    EXPECT_FLOAT_EQ(image.color().a, 0.0f);
    world.StepSeconds(0.1f);  // 3.15 s
    EXPECT_FALSE(curtainRef);
}

TEST(FadeCurtain, WithoutTextOrImageItStillGoes) {
    testing_support::TestWorld world(kDt);
    auto& go = world.Create("Curtain");
    // With the default delay, and nothing to remove or fade, the curtain is still gone within 1.2
    // s.
    go.AddComponent<FadeCurtain>();
    engine::Ref<engine::GameObject> ref(&go);
    world.StepSeconds(1.2f);
    EXPECT_FALSE(ref);
}

TEST(ParentFitter, ScalesItsRectToCoverItsParent) {
    testing_support::TestWorld world;
    auto& parent = world.Create("Parent");
    auto& parentRect = parent.AddComponent<engine::RectTransform>();
    parentRect.SetSizeDelta({400.0f, 300.0f});
    auto& child = world.Create("Child", &parent.transform());
    auto& rect = child.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200.0f, 100.0f});
    child.AddComponent<Duruzo::ParentFitter>();
    world.Step();
    // Parent size over own size on each axis: 400 / 200 = 2 and 300 / 100 = 3, with z left at 1.
    EXPECT_EQ(rect.localScale(), (engine::Vector3{2.0f, 3.0f, 1.0f}));

    // The fit follows a parent that changes later: 100 / 200 = 0.5 and 100 / 100 = 1.
    parentRect.SetSizeDelta({100.0f, 100.0f});
    world.Step();
    EXPECT_EQ(rect.localScale(), (engine::Vector3{0.5f, 1.0f, 1.0f}));

    // A width of 0 cannot be divided by, so the last scale is kept on both axes.
    rect.SetSizeDelta({0.0f, 100.0f});  // nothing to scale
    world.Step();
    EXPECT_EQ(rect.localScale(), (engine::Vector3{0.5f, 1.0f, 1.0f}));

    auto& plain = world.Create("Plain");
    // This object has no rect of its own, and its scale must stay at 1.
    plain.AddComponent<Duruzo::ParentFitter>();
    world.Step();
    EXPECT_EQ(plain.transform().localScale(), (engine::Vector3{1.0f}));
}

TEST(LoadingUI, ShowsTheBuildVersion) {
    testing_support::TestWorld world;
    // Set before the object wakes, because the label is filled in on activation with no frame in
    // between.
    engine::Application::SetVersion("1.4.2");
    auto& label = world.Create("Version");
    auto& text = label.AddComponent<engine::Text>();
    auto& go = world.Create("Loading");
    go.SetActive(false);
    go.AddComponent<LoadingUI>().buildVersion = &text;
    go.SetActive(true);
    EXPECT_EQ(text.text(), "v1.4.2");
}

TEST(AudioSettings, LoadsItsSoundNames) {
    testing_support::TestWorld world;
    engine::Ref<AudioSettings> settings = engine::Resources::Load<AudioSettings>(AudioSettings::kResourcePath);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->grabberBucketMove.empty());
    EXPECT_FALSE(settings->grabberBucketOpen.empty());
    EXPECT_FALSE(settings->cargoDrop.empty());
    // A missing or misread settings file could still give an object, so the log is checked as
    // well.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 0);
}

}  // namespace

namespace {

TEST(ButtonSound, AddsItsClickToTheButtonOnItsObject) {
    testing_support::TestWorld world;
    auto& go = world.Create("Button");
    go.SetActive(false);
    go.AddComponent<engine::Image>();
    auto& button = go.AddComponent<engine::Button>();
    go.AddComponent<ButtonSound>();
    go.SetActive(true);
    // The component adds its own listener to the button when it wakes.
    EXPECT_EQ(button.onClick.listenerCount(), 1);
    button.Press();  // no audio manager here: a quiet no-op
    // No button on this object: waking and playing must both pass without an error.
    world.Create("Plain").AddComponent<ButtonSound>().PlayOnClick();
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
