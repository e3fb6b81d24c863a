/*
 * Checks the prefix, severity and on/off switch of the logger, and the hex code given for each log
 * colour. The fixture holds an engine world, in which the screen component is made, and a log
 * capture from which the written lines are read back. The message text is checked twice, once as
 * formatted directly and once as it arrives in the log.
 */
#include "framework/core/CustomLogger.h"

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using Brackwell::Utilities::Debuggers::CustomLogger;
using engine::LogLevel;

// Stand-ins named like a derived screen: the logger prints the bare name of
// the most derived class, without its namespace.
namespace logger_test {
class ScreenLike : public engine::Behaviour {};
class LevelEndUI : public ScreenLike {};
}  // namespace logger_test

namespace {

class CustomLoggerTest : public ::testing::Test {
protected:
    engine::World world;
    testing_support::LogCapture log;
};

}  // namespace

TEST_F(CustomLoggerTest, WritesProductClassAndMessage) {
    auto& screen = engine::GameObject::Create("Screen").AddComponent<logger_test::LevelEndUI>();
    // The static type here is the base class, so LevelEndUI in the expected text can only come
    // from the object's runtime type.
    const engine::Behaviour* asBase = &screen;
    EXPECT_EQ(CustomLogger::TextFormat(asBase, "Next level clicked!"),
              "[" + engine::Application::productName() + "][LevelEndUI] Next level clicked!");
    EXPECT_EQ(engine::Application::productName(), "CargoShop");

    CustomLogger::Log(asBase, "Next level clicked!");
    CustomLogger::LogWarning(asBase, 42);
    CustomLogger::LogError(asBase, 2.5f);
    // With false as the last argument a call writes nothing, so the six calls leave three lines,
    // one for each severity.
    CustomLogger::Log(asBase, "hidden", false);
    CustomLogger::LogWarning(asBase, "hidden", false);
    CustomLogger::LogError(asBase, 7, false);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "[CargoShop][LevelEndUI] Next level clicked!");
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "[CargoShop][LevelEndUI] 42");
    EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[2].text, "[CargoShop][LevelEndUI] 2.5");
}

TEST_F(CustomLoggerTest, HexGivesEachColourAndWhiteOutsideTheRange) {
    using C = CustomLogger::LogColor;
    // The last two values, 9 and -1, have no named colour and must come back as white.
    const std::vector<std::pair<C, std::string>> table = {
        {C::White, "#FFFFFF"}, {C::Green, "#00FF00"},  {C::Red, "#FF0000"},    {C::Blue, "#0000FF"},
        {C::Yellow, "#FFFF00"}, {C::Cyan, "#00FFFF"}, {C::Orange, "#FFA500"}, {C::Magenta, "#FF00FF"},
        {static_cast<C>(9), "#FFFFFF"}, {static_cast<C>(-1), "#FFFFFF"}};
    for (const auto& [color, hex] : table) EXPECT_EQ(CustomLogger::Hex(color), hex) << static_cast<int>(color);
}
