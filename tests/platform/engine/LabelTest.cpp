/*
 * Checks how a label splits tagged text into runs of one size and colour, and how it then wraps
 * and places those runs as lines. Parsing is a static function, so the tag cases need neither a
 * scene nor a font. The layout tests share a fixture whose fixed character and line sizes let
 * widths and positions be computed by hand. They set text and switches first and then call Layout,
 * which works from the label's current state.
 */
#include "UiFixture.h"

#include <ostream>

#include "platform/engine/Label.h"

using namespace engine;

namespace {

constexpr Color kWhite = Color::white();
constexpr Color kRed{1, 0, 0, 1};
// Hex 80 is 128, so an alpha byte of 80 becomes 128/255, slightly more than one half.
constexpr Color kHalfBlue{0, 0, 1, 128 / 255.f};

struct TagCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class Tags : public ::testing::TestWithParam<TagCase> {};

// Size 36 and white are the base style, which holds wherever no tag is open.
TEST_P(Tags, ParseIntoRuns) { EXPECT_EQ(Label::Parse(GetParam().text, 36, kWhite, true), GetParam().runs); }

// A tag that is malformed, unknown or out of range stays in the text and does not split the run.
// Accepted sizes go from 1 to 1000 inclusive. In the nested case the size closes while the colour
// is still open, so "b" returns to 36 but stays red: closing one kind of tag leaves the other
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tags,
    ::testing::Values(TagCase{"Plain", "Run!", {{"Run!", 36, kWhite}}},
                      TagCase{"Size", "a<size=72>b</size>c", {{"a", 36, kWhite}, {"b", 72, kWhite}, {"c", 36, kWhite}}},
                      TagCase{"Colour", "<color=#FF0000>hot</color>", {{"hot", 36, kRed}}},
                      TagCase{"ColourWithAlpha", "<color=#0000ff80>x", {{"x", 36, kHalfBlue}}},
                      TagCase{"Nested", "<size=50><color=#FF0000>a</size>b", {{"a", 50, kRed}, {"b", 36, kRed}}},
                      TagCase{"UnclosedRunsToTheEnd", "<size=10>tail end", {{"tail end", 10, kWhite}}},
                      TagCase{"SizeZeroIsText", "<size=0>x", {{"<size=0>x", 36, kWhite}}},
                      TagCase{"SizeTooBigIsText", "<size=1001>x", {{"<size=1001>x", 36, kWhite}}},
                      TagCase{"SizeLimitsAreKept", "<size=1>a<size=1000>b", {{"a", 1, kWhite}, {"b", 1000, kWhite}}},
                      TagCase{"SizeNotANumberIsText", "<size=big>x", {{"<size=big>x", 36, kWhite}}},
                      TagCase{"ShortColourIsText", "<color=#FFF>x", {{"<color=#FFF>x", 36, kWhite}}},
                      TagCase{"NonHexColourIsText", "<color=#GG0000>x", {{"<color=#GG0000>x", 36, kWhite}}},
                      TagCase{"NamedColourIsText", "<color=red>x", {{"<color=red>x", 36, kWhite}}},
                      TagCase{"CloseWithNothingOpenIsText", "a</size>", {{"a</size>", 36, kWhite}}},
                      TagCase{"UnknownTagIsText", "<b>x</b>", {{"<b>x</b>", 36, kWhite}}},
                      TagCase{"NoClosingBracket", "1 < 2 <size=5", {{"1 < 2 <size=5", 36, kWhite}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Label, RichTextOffShowsTags) {
    EXPECT_EQ(Label::Parse("<size=72>b", 36, kWhite, false), (std::vector<TextRun>{{"<size=72>b", 36, kWhite}}));
}

// The label is made in a member initializer, which works because the UiFixture base is fully built
// before it.
struct LabelFixture : UiFixture {
    Label& label = Rect("Title", {0, 0}, {400, 200}).gameObject().AddComponent<Label>();
    LabelFixture() { label.SetFontSize(40); }  // headless: 20 units a character, lines 48 high
};

TEST_F(LabelFixture, RunsFollowTheTextAndTheSwitch) {
    label.SetText("<color=#FF0000>GO");
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"GO", 40, kRed}}));
    // The switch must work on the text as it was set, so the tags taken out of the earlier runs
    // have to come back.
    label.SetRichText(false);
    EXPECT_EQ(label.runs().front().text, "<color=#FF0000>GO");
    // The tag has 15 characters and "GO" has 2, so with tags shown 17 characters of 20 units are
    // measured.
    EXPECT_FLOAT_EQ(label.preferredWidth(), 17 * 20);
}

TEST_F(LabelFixture, WrapsAtSpacesWithinTheWidth) {
    label.SetText("one two three four five");  // 400 units hold 20 characters
    auto lines = label.Layout();
    ASSERT_EQ(lines.size(), 2u);
    // The whole text is 23 characters, or 460 units, and does not fit. Up to and including the
    // space after "four" it is 19 characters, or 380 units. That space stays at the end of the
    // first line, so the second starts with a letter.
    EXPECT_EQ(lines[0].runs.front().text, "one two three four ");
    EXPECT_EQ(lines[1].runs.front().text, "five");
    label.wrap = false;
    EXPECT_EQ(label.Layout().size(), 1u);
    // Wrapping is still off here, so the second line comes from the newline alone.
    label.SetText("a\nb");
    EXPECT_EQ(label.Layout().size(), 2u);
}

struct AlignCase {
    TextAnchor anchor;
    Vector2 origin;  // of the one line "abcd" (80 x 48) in the 400 x 200 rectangle centred on 0
};

// Gives each anchor a new label with the same font size, on top of the shared label fixture.
class Alignments : public LabelFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignments, PlaceTheLine) {
    label.SetText("abcd");
    label.alignment = GetParam().anchor;
    const auto lines = label.Layout();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].origin.x, GetParam().origin.x, 1e-3f);
    EXPECT_NEAR(lines[0].origin.y, GetParam().origin.y, 1e-3f);
}

// The origin is the line's lower left corner. At the upper left y is 100 - 48 = 52, in the middle
// it is half the line's size below and left of 0, and at the lower right x is 200 - 80 = 120.
INSTANTIATE_TEST_SUITE_P(Anchors, Alignments,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, {-200, 52}},
                                           AlignCase{TextAnchor::MiddleCenter, {-40, -24}},
                                           AlignCase{TextAnchor::LowerRight, {120, -100}}));

TEST_F(LabelFixture, ALabelOnAWorldSpaceCanvasHasAScreenRect) {
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.rectTransform().sizeDelta = {400, 200};
    canvasObject.transform().localPosition = {100, 100, 0};
    label.rectTransform().Stretch();
    const engine::Rect r = label.screenRect();  // no camera: world units read as pixels
    // The canvas is 400 wide and centred on x = 100, so its left edge is 100 - 200 = -100.
    EXPECT_NEAR(r.x, -100, 1e-3f);
    EXPECT_NEAR(r.width, 400, 1e-3f);
}

}  // namespace
