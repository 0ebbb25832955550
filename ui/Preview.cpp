#include "ui/Preview.h"

#include <string>

#include "model/Lettrix.h"
#include "model/Surface.h"

namespace Preview {

namespace {

// Rounds towards minus infinity, so that a negative increment splits as evenly as a
// positive one (-3 gives -2 before and -1 after).
int FloorHalf(int value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// SampleText with every CR LF pair made a single CR, the one line break of the layout.
std::string SampleLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
    }
    return out;
}

// Farther left or above than any glyph reaches back onto a surface.
constexpr long long kFarOutside = 1LL << 20;

}  // namespace

StripScroll DrawFontPreview(Lettrix& project, Surface& picFont, int panelWidth) {
    picFont.SetFont(project.RenderFont());
    picFont.SetBackColor(project.TransColor);
    picFont.SetForeColor(project.Color);

    const std::string strip = project.FontChars();
    int width = picFont.TextWidth(strip);
    if (width < panelWidth) {
        width = panelWidth;
    }
    picFont.SetSize(width, picFont.Height());

    StripScroll scroll;
    scroll.Width = picFont.Width();
    if (scroll.Width > panelWidth) {
        scroll.Enabled = true;
        scroll.Maximum = scroll.Width - panelWidth;
    }

    picFont.Cls();
    picFont.SetCurrentX(0);
    picFont.SetCurrentY(0);
    picFont.Print(strip);
    return scroll;
}

void DrawSample(Lettrix& project, Surface& picSample) {
    picSample.SetFont(project.RenderFont());
    picSample.SetForeColor(project.Color);

    const std::string text = SampleLines(project.SampleText);
    // The layout needs the measured metrics; reading them first measures a changed font
    // before anything is cleared.
    const long long lineAdvance = text.find('\r') == std::string::npos
                                      ? 0
                                      : static_cast<long long>(project.DefaultHeight()) +
                                            project.CharHeightInc + project.LineSep() +
                                            project.LineSepExtra;
    const std::string chars = project.FontChars();
    const int before = FloorHalf(project.CharWidthInc);
    const int after = project.CharWidthInc - before + project.CharSepExtra;

    picSample.Cls();
    long long x = 0;
    long long y = 0;
    for (const char c : text) {
        if (c == '\r') {
            x = 0;
            y += lineAdvance;
            continue;
        }
        const long long cx = x + before;
        const std::string shown(1, chars.find(c) != std::string::npos ? c : ' ');
        // What lies wholly outside the surface would be clipped anyway; skipping it keeps the
        // positions handed to the surface inside int however long the text is.
        if (cx <= picSample.Width() && cx >= -kFarOutside && y <= picSample.Height() &&
            y >= -kFarOutside) {
            picSample.SetCurrentX(static_cast<int>(cx));
            picSample.SetCurrentY(static_cast<int>(y));
            picSample.Print(shown);
        }
        x = cx + picSample.TextWidth(shown) + after;
    }
}

}  // namespace Preview
