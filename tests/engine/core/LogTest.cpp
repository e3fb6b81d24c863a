/*
 * Checks what becomes of log text on its way out: colour markup turns into terminal escapes or is
 * removed, a capture sees the message as it was written, and a foreign string is quoted for a log
 * line. The display table gives both outcomes for each input.
 */
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Log;

namespace {

TEST(Log, ColourMarkupBecomesTerminalColourOrIsDropped) {
    struct Case {
        const char* written;
        const char* onTerminal;
        const char* elsewhere;
    };
    // Closing an inner colour brings back the outer one, so c is green again. Alpha digits (the 80
    // in FF000080) have no effect, and an unclosed colour is still reset at the end.
    for (const Case& c : {
             Case{"[LevelEvents] <color=#FFFFFF>Level Loaded</color>", "[LevelEvents] \x1b[38;2;255;255;255mLevel Loaded\x1b[0m",
                  "[LevelEvents] Level Loaded"},
             Case{"<color=#00FF00>a<color=#FF000080>b</color>c</color>",
                  "\x1b[38;2;0;255;0ma\x1b[38;2;255;0;0mb\x1b[38;2;0;255;0mc\x1b[0m", "abc"},
             Case{"<color=#00ff00>open", "\x1b[38;2;0;255;0mopen\x1b[0m", "open"},
             // What is not our markup is shown as written.
             Case{"<color=red>x</color> a < b", "<color=red>x</color> a < b", "<color=red>x</color> a < b"},
             Case{"bell\a esc\x1b[2J", "bell? esc?[2J", "bell? esc?[2J"},
             Case{"two\nlines\ttab", "two\nlines\ttab", "two\nlines\ttab"},
         }) {
        EXPECT_EQ(Log::ForDisplay(c.written, true), c.onTerminal) << c.written;
        EXPECT_EQ(Log::ForDisplay(c.written, false), c.elsewhere) << c.written;
    }
}

TEST(Log, CapturedLinesKeepTheirMarkup) {
    testing_support::LogCapture log;
    Log::Info("[LevelEvents] <color=#FFFFFF>Level Loaded</color>");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[LevelEvents] <color=#FFFFFF>Level Loaded</color>"});
}

TEST(Log, OutsideTextIsQuotedEscapedAndCut) {
    EXPECT_EQ(Log::Quote("Level_Bucket_01"), "'Level_Bucket_01'");
    EXPECT_EQ(Log::Quote("a\x1b[31mred\n"), "'a\\x1b[31mred\\x0a'");
    EXPECT_EQ(Log::Quote("it's"), "'it\\'s'");
    // The limit counts kept characters; the length reported is that of the whole input.
    EXPECT_EQ(Log::Quote(std::string(100000, 'x'), 8), "'xxxxxxxx'... (100000 characters)");
    EXPECT_EQ(Log::Quote(""), "''");
}

}  // namespace
