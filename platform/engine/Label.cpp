/*
 * Turns tagged text into styled runs, then runs into placed lines. The setters only mark the
 * cached runs stale, and runs() parses again on the next read. Layout() starts from those runs but
 * is itself worked out anew on each call, so preferredHeight() costs a full layout.
 */
#include "platform/engine/Label.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/engine/RectTransform.h"
#include "platform/engine/TextMetrics.h"

namespace engine {

namespace {

struct Style {
    float size;
    Color color;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(std::string_view v, Color& out) {
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return false;
    // Alpha starts at 1 for the short form: "#FF8000" gives 1, about 0.5, 0 and leaves the fourth
    // part alone.
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, n = 0; i < v.size(); i += 2, ++n) {
        const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[n] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// Digits with an optional fraction, in 1..1000.
bool ParseSize(std::string_view v, float& out) {
    // Refuses forms such as ".5" and "12.". The character check below also keeps out exponents
    // like "1e3", which from_chars would accept.
    if (v.empty() || !std::isdigit(static_cast<unsigned char>(v.front())) ||
        !std::isdigit(static_cast<unsigned char>(v.back())))
        return false;
    if (std::count(v.begin(), v.end(), '.') > 1 || std::any_of(v.begin(), v.end(), [](char c) {
            return c != '.' && !std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    float value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc{} || end != v.data() + v.size()) return false;
    if (value < 1 || value > 1000) return false;
    out = value;
    return true;
}

}  // namespace

void Label::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_parsed = false;
}

void Label::SetFontSize(float size) {
    m_fontSize = size;
    m_parsed = false;
}

void Label::SetRichText(bool on) {
    m_richText = on;
    m_parsed = false;
}

// Size and colour have separate stacks, so their tags may overlap without nesting. The bottom
// entries are the label's own style and are never popped. At size 36, "a<size=20>b</size>c" gives
// a at 36, b at 20 and c at 36.
std::vector<TextRun> Label::Parse(const std::string& text, float size, Color color, bool rich) {
    std::vector<TextRun> runs;
    std::vector<float> sizes{size};
    std::vector<Color> colors{color};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Joins neighbours of equal style, so a "<" shown as text does not split the run around
        // it.
        if (!runs.empty() && runs.back().size == sizes.back() && runs.back().color == colors.back())
            runs.back().text += piece;
        else runs.push_back({std::string(piece), sizes.back(), colors.back()});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = rich ? text.find('<', i) : std::string::npos;
        if (open == std::string::npos) {
            append(std::string_view(text).substr(i));
            break;
        }
        append(std::string_view(text).substr(i, open - i));
        const std::size_t close = text.find('>', open);
        // Without a closing ">" the tag stays empty, matches no branch below and is shown as text.
        const std::string_view tag =
            close == std::string::npos ? std::string_view{} : std::string_view(text).substr(open + 1, close - open - 1);
        float newSize = 0;
        Color newColor;
        bool taken = true;
        if (tag.starts_with("size=") && ParseSize(tag.substr(5), newSize)) sizes.push_back(newSize);
        else if (tag.starts_with("color=") && ParseColor(tag.substr(6), newColor)) colors.push_back(newColor);
        else if (tag == "/size" && sizes.size() > 1) sizes.pop_back();
        else if (tag == "/color" && colors.size() > 1) colors.pop_back();
        else taken = false;
        if (taken) {
            i = close + 1;
        } else {
            // Only the bracket is consumed, so a good tag behind a bad one still counts:
            // "<b<size=20>x" shows "<b" and then x at size 20.
            append("<");
            i = open + 1;
        }
    }
    return runs;
}

const std::vector<TextRun>& Label::runs() const {
    // The colour is a public field with no setter to mark the cache stale, so a change is found by
    // comparison here.
    if (!m_parsed || !(m_parsedColor == color)) {
        m_runs = Parse(m_text, m_fontSize, color, m_richText);
        m_parsedColor = color;
        m_parsed = true;
    }
    return m_runs;
}

std::vector<TextLine> Label::Layout() const {
    const TextMetrics& metrics = TextMetrics::Current();
    const Rect r = rectTransform().rect();
    std::vector<TextLine> lines(1);
    auto add = [&](const TextRun& style, std::string_view piece) {
        TextLine& line = lines.back();
        if (!line.runs.empty() && line.runs.back().size == style.size && line.runs.back().color == style.color)
            line.runs.back().text += piece;
        else line.runs.push_back({std::string(piece), style.size, style.color});
        line.width += metrics.Width(piece, style.size);
        line.height = std::max(line.height, metrics.LineHeight(style.size));
    };
    for (const TextRun& run : runs()) {
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                // Gives a blank line the height of the run holding the line break; otherwise it
                // would collapse to zero.
                if (lines.back().height == 0) lines.back().height = metrics.LineHeight(run.size);
                lines.emplace_back();
                rest.remove_prefix(1);
                continue;
            }
            // A word with the spaces after it.
            std::size_t end = rest.find_first_of(" \n");
            // For "ab  cd" the piece is "ab  ", four characters. A line break ends the piece and
            // is left for the next pass.
            end = end == std::string_view::npos ? rest.size() : rest.find_first_not_of(' ', end);
            if (end == std::string_view::npos) end = rest.size();
            const std::string_view word = rest.substr(0, end);
            // Trailing spaces are left out of the fit test, so a word that just fits is not pushed
            // down by the space after it.
            const std::size_t trimmed = word.find_last_not_of(' ');
            const float wordWidth =
                metrics.Width(word.substr(0, trimmed == std::string_view::npos ? 0 : trimmed + 1), run.size);
            // The test for a width above 0 keeps an overlong word from leaving an empty line
            // before it.
            if (wrap && lines.back().width > 0 && lines.back().width + wordWidth > r.width) lines.emplace_back();
            add(run, word);
            rest.remove_prefix(end);
        }
    }
    // Covers empty text and text ending in a line break, so even an empty label is one line high.
    if (lines.back().height == 0) lines.back().height = metrics.LineHeight(m_fontSize);
    float total = 0;
    for (const TextLine& line : lines) total += line.height;
    const int a = static_cast<int>(alignment);
    // Value 5, for example, gives column 2 and row 1: right, middle.
    const int column = a % 3, row = a / 3;  // anchors run upper/middle/lower, left/centre/right
    // The top edge of the text block, with y pointing up. For y = -50, height 100 and total 40,
    // the middle row starts at -50 + 70 = 20 and ends at -20.
    float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + total) / 2 : r.y + total;
    for (TextLine& line : lines) {
        // Lowered first, because the origin is the bottom of the line.
        top -= line.height;
        const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - line.width) / 2 : r.xMax() - line.width;
        line.origin = {x, top};
    }
    return lines;
}

float Label::preferredWidth() const {
    float width = 0;
    for (const TextRun& run : runs()) width += TextMetrics::Current().Width(run.text, run.size);
    return width;
}

// With wrapping on, the result depends on the rectangle's current width, so set that first.
float Label::preferredHeight() const {
    float total = 0;
    for (const TextLine& line : Layout()) total += line.height;
    return total;
}

}  // namespace engine
