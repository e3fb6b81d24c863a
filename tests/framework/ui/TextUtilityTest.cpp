/*
 * Checks how text is wrapped in effect tags, first by the plain functions and then by the
 * component that applies them to a label. The component does its work once, on waking, so text and
 * effect have to be set before the object is activated.
 */
#include "framework/ui/TextUtility.h"

#include "engine/ui/Text.h"
#include "framework/ui/TextEffectLabel.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Brackwell::Utilities::UI::TextEffectLabel;
using Brackwell::Utilities::UI::TextUtility;
using Effect = Brackwell::Utilities::UI::TextUtility::Effect;

namespace {

TEST(TextUtility, WrapsTextInTheEffectsTag) {
    EXPECT_EQ(TextUtility::AnimatedText(Effect::None, "Hello"), "Hello");
    EXPECT_EQ(TextUtility::AnimatedText(Effect::Bounce, "Hello"), "<bounce>Hello</bounce>");
    EXPECT_EQ(TextUtility::AnimatedText(Effect::Rainb, "Hi"), "<rainb>Hi</rainb>");
    // Empty text still gets its tags.
    EXPECT_EQ(TextUtility::AnimatedText(Effect::Wiggle, ""), "<wiggle></wiggle>");
    // The overload that takes a name uses it as the tag, even if no effect is called that.
    EXPECT_EQ(TextUtility::AnimatedText("glow", "Hi"), "<glow>Hi</glow>");
    // A value outside the enum is treated like None and leaves the text bare.
    EXPECT_EQ(TextUtility::AnimatedText(static_cast<Effect>(40), "Hi"), "Hi");
    // Listed in enum order, with the empty name for None at 0. A new effect in the middle of the
    // enum shifts the entries after it.
    const char* tags[] = {"", "bounce", "dangle", "fade", "incr", "pend", "rainb",
                          "rot", "shake", "slide", "swing", "wave", "wiggle"};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(TextUtility::TagName(static_cast<Effect>(i)), tags[i]);
}

TEST(TextEffectLabel, WrapsItsLabelOnceAtWakeUp) {
    testing_support::TestWorld world;
    auto& go = world.Create("Label");
    go.SetActive(false);
    auto& text = go.AddComponent<engine::Text>();
    text.SetText("Wow");
    go.AddComponent<TextEffectLabel>().effect = Effect::Wave;
    go.SetActive(true);
    EXPECT_EQ(text.text(), "<wave>Wow</wave>");
    // Wrapping again on a later frame would nest the tags.
    world.Step(3);
    EXPECT_EQ(text.text(), "<wave>Wow</wave>");
}

TEST(TextEffectLabel, WithoutALabelItChangesNothingAndSaysWhy) {
    testing_support::TestWorld world;
    auto& go = world.Create("Bare");
    // The object is already active, so the component wakes inside this call and the warning is
    // there without a step.
    go.AddComponent<TextEffectLabel>();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "Text component is missing"));
}

}  // namespace
