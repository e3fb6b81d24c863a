/*
 * Checks how queued input events turn into the state that game code polls. Each test scripts
 * events, calls BeginFrame to take them in, then reads the state for that frame. The rule behind
 * most cases is that a button or key changes state at most once per BeginFrame, and what cannot be
 * taken yet waits for the next one. The remaining cases cover axis easing, typed text, SDL events
 * and key names.
 */
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The input state is sampled by hand here; the world only makes each test a
// new game, with nothing held from the last one.
class InputTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for every test, so each one gets its own world before its
    // first event is scripted.
    testing_support::TestWorld tw;
};
}  // namespace

TEST_F(InputTest, PressAndReleaseInOneFrameGiveDownThenUpInTwoFrames) {
    ScriptedInput::Tap({100, 200});
    Input::BeginFrame(kDt);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    EXPECT_EQ(Input::touchCount(), 1);
    Input::BeginFrame(kDt);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Third sample: the up edge lasts one frame, and by now the touch is gone too.
    Input::BeginFrame(kDt);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, HeldPointerFollowsMovesAndDeferredMovesKeepTheirOrder) {
    ScriptedInput::Press({10, 10});
    ScriptedInput::Move({20, 20});
    Input::BeginFrame(kDt);
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 20, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Release, press again and move, all within one frame.
    ScriptedInput::Release({30, 30});
    // The release has used up this frame's one transition, so this press waits, and the move
    // behind it waits as well. If the move overtook the press, the release frame would read 50, 50
    // instead of 30, 30.
    ScriptedInput::Press({40, 40});
    ScriptedInput::Move({50, 50});
    Input::BeginFrame(kDt);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 30, 0));  // the later events wait
    Input::BeginFrame(kDt);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 50, 0));
}

TEST_F(InputTest, RepeatedPressWhileHeldIsNotASecondTransition) {
    ScriptedInput::Press({1, 1});
    Input::BeginFrame(kDt);
    ScriptedInput::Press({2, 2});
    Input::BeginFrame(kDt);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ScriptedInput::Release();
    // The second release finds the button already up, so it must not leave another up edge for the
    // frame after.
    ScriptedInput::Release();
    Input::BeginFrame(kDt);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame(kDt);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysFollowTheSameOneTransitionRule) {
    ScriptedInput::KeyPress(KeyCode::BackQuote);
    // Waits for the second BeginFrame, because the key has already gone down in the first. The W
    // press queued behind it does not wait: the rule is kept per key.
    ScriptedInput::KeyRelease(KeyCode::BackQuote);
    ScriptedInput::KeyPress(KeyCode::W);
    Input::BeginFrame(kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));  // another key is not held back
    EXPECT_TRUE(Input::anyKeyDown());
    Input::BeginFrame(kDt);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::BackQuote));
    EXPECT_FALSE(Input::GetKey(KeyCode::BackQuote));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
}

TEST_F(InputTest, AxesEaseTowardsTheKeysAndSnapThroughZero) {
    ScriptedInput::KeyPress(KeyCode::RightArrow);
    Input::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The axis eases at 3 units a second, so 0.1 s gives 0.3, while the raw axis jumps straight to
    // 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    // Ten more steps of 0.3 would pass 1, so this also checks the cap.
    for (int i = 0; i < 10; ++i) Input::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    ScriptedInput::KeyRelease(KeyCode::RightArrow);
    ScriptedInput::KeyPress(KeyCode::A);
    Input::BeginFrame(0.1f);
    // Turning round drops the old value to zero first and then eases: 1 to 0 to -0.3. Without the
    // snap it would read 1 - 0.3 = 0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    ScriptedInput::KeyRelease(KeyCode::A);
    Input::BeginFrame(0.05f);
    // With no key held the axis eases back towards zero: -0.3 + 3 * 0.05 = -0.15.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    ScriptedInput::KeyPress(KeyCode::W);
    ScriptedInput::KeyPress(KeyCode::S);
    Input::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);  // both ways cancel
}

TEST_F(InputTest, UnknownAxisReadsZeroAndWarnsOnce) {
    testing_support::LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // Reading the same unknown name through the other function must not add a second warning.
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("unknown axis 'Jump'"));
}

TEST_F(InputTest, TextIsCollectedForOneFrame) {
    ScriptedInput::Type("ab");
    ScriptedInput::Type("c");
    Input::BeginFrame(kDt);
    EXPECT_EQ(Input::inputString(), "abc");
    Input::BeginFrame(kDt);
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, SdlMouseEventsAreMappedToTheScreenFromTheBottomLeft) {
    // Doubles the coordinates and flips y, since SDL counts y from the top: 10, 20 becomes 20,
    // 1280 - 40 = 1240.
    Input::SetPointerMapping([](float x, float y) { return Vector2(x * 2.0f, 1280.0f - y * 2.0f); });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    EXPECT_TRUE(Input::HandleSdlEvent(e));
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_BACKQUOTE;
    EXPECT_TRUE(Input::HandleSdlEvent(k));
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // False tells the caller that the event was not input.
    EXPECT_FALSE(Input::HandleSdlEvent(other));
    Input::BeginFrame(kDt);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 1240, 0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));
    // The mapping is set through a static call, not on the world, so the test takes it off itself.
    Input::SetPointerMapping(nullptr);
}

TEST(KeyCode, NamesRoundTrip) {
    KeyCode k = KeyCode::None;
    EXPECT_TRUE(KeyCodeFromName("W", k));
    EXPECT_EQ(k, KeyCode::W);
    EXPECT_STREQ(KeyCodeName(KeyCode::BackQuote), "BackQuote");
    EXPECT_FALSE(KeyCodeFromName("Hyper", k));
    // A failed lookup leaves the output argument as it was.
    EXPECT_EQ(k, KeyCode::W);
}
