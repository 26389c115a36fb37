/*
 * Drives the gesture script from text to touches: Parse or FromFile turns lines into a script or
 * throws ScriptError, and Poll, called with rising frame numbers, plays what is due into the
 * engine's static Input, where the tests read it back. Action words take the same path but call a
 * registered function. That registration happens during static initialisation, before a test can
 * parse a line that uses the word.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <string>

using engine::ScriptedInput;
using engine::ScriptError;

TEST(ScriptedInputTest, MalformedLinesNameTheFileTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"60 tap 0.5\n", "demo.txt:1: tap takes X and Y"},
        {"# fine\n\n60 tap 0.5 1.5\n", "demo.txt:3: tap coordinates must be numbers from 0 to 1"},
        {"x tap 0 0\n", "demo.txt:1: the frame \"x\" is not a non-negative whole number"},
        {"10 swipe sideways\n", "demo.txt:1: unknown swipe direction \"sideways\""},
        {"10 pinch\n", "demo.txt:1: unknown gesture \"pinch\""},
        {"10 back now\n", "demo.txt:1: back takes no arguments"},
        {"10\n", "demo.txt:1: a gesture (tap, swipe or back)"},
        // Bytes of a binary file are shown escaped, never raw.
        {"1 back\n\x1b[2J\xff tap 0 0\n", "demo.txt:2: the frame \"\\x1b[2J\\xff\" is not a non-negative whole number"},
        {"5 \x7f\x01\n", "demo.txt:1: unknown gesture \"\\x7f\\x01\""},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInput::Parse(c.text, "demo.txt");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ScriptError& e) {
            // Only a part of the message is compared, so the parser may say more after it.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptedInputTest, AFolderOrABinaryFileIsRefusedNamingTheFileAndLine) {
    testing_support::TempDir dir;
    const std::string binary = (dir.path() / "blob.bin").string();
    // The explicit length of 8 is needed because the first byte is zero, which would end a plain C
    // string at once. The stream is a temporary, so the file is flushed and closed by the end of
    // this statement, before it is read back.
    std::ofstream(binary, std::ios::binary) << std::string("\x00\x01\x02PK\x03\x04\n", 8);
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {dir.path().string(), dir.path().string() + ":1: is a folder, not a gesture file"},
        {binary, binary + ":1: the frame \"\\x00\\x01\\x02PK\\x03\\x04\" is not a non-negative whole number"},
        {binary + ".missing", binary + ".missing:1: cannot read the input file"},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInput::FromFile(c.path);
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const ScriptError& e) {
            // Comparing the prefix pins the path to the very start of the message.
            EXPECT_EQ(std::string(e.what()).substr(0, c.expected.size()), c.expected);
            // No byte below 0x20 may get through, which rules out line breaks as well as the
            // file's own control bytes.
            for (const char ch : std::string(e.what())) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << e.what();
        }
    }
}

TEST(ScriptedInputTest, ATapBeginsAndEndsOnConsecutiveFramesAndASwipeTravels) {
    engine::World world;
    // The three gestures leave gaps between them, so each is over before the next starts. The
    // first line also shows that a comment may follow a gesture.
    ScriptedInput input(ScriptedInput::Parse("5 tap 0.25 0.75 # start\n9 swipe left\n12 back\n", "t"));
    input.Poll(5);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    input.Poll(6);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    // The tap lasted for frames 5 and 6 only, so by now no touch is left.
    input.Poll(7);
    EXPECT_EQ(engine::Input::touchCount(), 0);
    input.Poll(9);
    // The swipe starts at frame 9 and ends at frame 11; its first position is kept to show that a
    // left swipe lowers x.
    const float startX = engine::Input::GetTouch(0).position.x;
    input.Poll(11);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_LT(engine::Input::GetTouch(0).position.x, startX);
    // Checked just before the key's own frame, so a press that came early would show.
    EXPECT_FALSE(engine::Input::backKeyDown());
    input.Poll(12);
    EXPECT_TRUE(engine::Input::backKeyDown());
}

namespace {

// Filled by the wave action as it runs, so its size tells how many action lines have run so far.
std::vector<std::string> g_ran;

// A word of the tests' own, registered as game code registers its action lines.
const bool g_registered = ScriptedInput::RegisterAction("wave", [](const std::vector<std::string>& args) {
    // Thrown while the script is parsed; the parser reports it as a ScriptError with the file,
    // line and word put in front, as the first case below expects.
    if (args.size() != 1) throw std::invalid_argument("wave takes a hand");
    // The hand is copied into the closure because the action runs at a later poll, when the parsed
    // arguments may be gone.
    return std::function<void()>([hand = args[0]] { g_ran.push_back(hand); });
});

}  // namespace

TEST(ScriptedInputTest, ActionLinesRunAtTheirFrameAndAnUnregisteredWordIsMalformed) {
    ASSERT_TRUE(g_registered);
    // A second registration must throw and leave the first handler in place, since the scripts
    // below still use it.
    EXPECT_THROW(ScriptedInput::RegisterAction("wave", nullptr), std::invalid_argument);
    EXPECT_THROW(ScriptedInput::RegisterAction("tap", nullptr), std::invalid_argument);
    struct Case {
        const char* text;
        const char* expected;
    };
    // The second expected text stops at the open bracket, leaving the list of registered words
    // free to vary.
    const Case cases[] = {
        {"10 wave\n", "demo.txt:1: wave: wave takes a hand"},
        {"10 salute left\n", "demo.txt:1: unknown gesture \"salute\" (tap, swipe or back), or an action ("},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInput::Parse(c.text, "demo.txt");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    ScriptedInput input(ScriptedInput::Parse("2 wave left\n3 wave right\n3 back\n", "demo.txt"));
    for (int frame = 0; frame < 5; ++frame) {
        input.Poll(frame);
        // Nothing has run at frames 0 and 1, one action by frame 2 and both by frame 3; frame 4
        // shows that a past line does not run again. The back gesture sharing frame 3 adds nothing
        // to the count.
        EXPECT_EQ(g_ran.size(), frame < 2 ? 0u : frame == 2 ? 1u : 2u) << frame;
    }
    EXPECT_EQ(g_ran, (std::vector<std::string>{"left", "right"}));
}
