// A text graphic with rich-text tags: <size=N> (N in 1..1000) and <color=#RRGGBB> or #RRGGBBAA,
// each closed by </size> / </color> or running to the end. A malformed or out-of-range tag, an
// unknown one, or a close with nothing open is shown as text; with rich text off every tag is. The
// text is laid out in its rectangle by alignment, wrapping at spaces when asked. Its parsed runs
// and lines are what a renderer draws; widths come from the installed TextMetrics.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/engine/TextMesh.h"

namespace engine {

struct TextRun {
    std::string text;
    float size = 0;
    Color color;
    bool operator==(const TextRun&) const = default;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float height = 0;
    Vector2 origin;  // left end of the baseline box's bottom, in the rectangle's local units
};

class Label : public Graphic {
public:
    Label() : Graphic(RenderRole::Label) {}
    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    bool richText() const { return m_richText; }
    void SetRichText(bool on);
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    // The text split by its tags; colours are the label's colour unless a tag set one.
    const std::vector<TextRun>& runs() const;
    // The runs broken into lines that fit the rectangle's width (when wrapping), placed by the
    // alignment.
    std::vector<TextLine> Layout() const;
    // The text's width on one line, and its height as laid out.
    float preferredWidth() const;
    float preferredHeight() const;

    static std::vector<TextRun> Parse(const std::string& text, float size, Color color, bool rich);

private:
    std::string m_text;
    float m_fontSize = 36;
    bool m_richText = true;
    mutable std::vector<TextRun> m_runs;
    mutable Color m_parsedColor;
    mutable bool m_parsed = false;
};

}  // namespace engine
