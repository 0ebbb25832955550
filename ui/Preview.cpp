#include "ui/Preview.h"

#include <algorithm>
#include <string>
#include <vector>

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

// How far a character set by hand (or widened to the fixed width) moves from where the face
// draws it: its ink by Left, the pen after it by Left + Right.
struct Shift {
    long long Left = 0;
    long long Right = 0;
};

bool HasHandSpacing(const Lettrix& project) {
    return !project.Settings.Spacing.empty() || project.Settings.Fixed != FixedWidth::None;
}

// One entry per character of the set, in font order; empty when nothing is set by hand, so
// such a project is drawn exactly as the face draws it.
std::vector<Shift> HandShifts(Lettrix& project) {
    std::vector<Shift> shifts;
    if (!HasHandSpacing(project)) {
        return shifts;
    }
    if (project.Obsolete) {
        project.CalculateMetrics();
    }
    const std::vector<Char>& records = project.Characters();
    const std::vector<Lettrix::Indents> final = project.FinalIndents();
    shifts.reserve(records.size());
    for (size_t k = 0; k < records.size() && k < final.size(); ++k) {
        const Char& r = records[k];
        const long long measuredRight = static_cast<long long>(r.TextWidth) - (r.Left + r.Width);
        shifts.push_back({final[k].Left - r.Left, final[k].Right - measuredRight});
    }
    return shifts;
}

Shift ShiftOf(const std::vector<Shift>& shifts, const std::string& chars, char c) {
    const size_t k = chars.find(c);
    return k < shifts.size() ? shifts[k] : Shift{};
}

}  // namespace

StripScroll DrawFontPreview(Lettrix& project, Surface& picFont, int panelWidth) {
    picFont.SetFont(project.RenderFont());
    picFont.SetBackColor(project.TransColor);
    picFont.SetForeColor(project.Color);

    const std::string strip = project.FontChars();
    const std::vector<Shift> shifts = HandShifts(project);
    // Set by hand, each character is drawn at its own pen position; otherwise the line is
    // drawn whole, as the face lays it out.
    std::vector<long long> pens;
    long long handWidth = 0;
    if (!shifts.empty()) {
        pens.reserve(strip.size());
        long long x = 0;
        for (size_t k = 0; k < strip.size(); ++k) {
            const Shift shift = k < shifts.size() ? shifts[k] : Shift{};
            pens.push_back(x + shift.Left);
            x += shift.Left + picFont.TextWidth(strip.substr(k, 1)) + shift.Right;
            handWidth = std::max(handWidth, x);
        }
    }
    int width = shifts.empty() ? picFont.TextWidth(strip)
                               : static_cast<int>(std::min<long long>(handWidth, kFarOutside));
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
    if (shifts.empty()) {
        picFont.Print(strip);
        return scroll;
    }
    for (size_t k = 0; k < strip.size(); ++k) {
        if (pens[k] <= picFont.Width() && pens[k] >= -kFarOutside) {
            picFont.SetCurrentX(static_cast<int>(pens[k]));
            picFont.SetCurrentY(0);
            picFont.Print(strip.substr(k, 1));
        }
    }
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
    const std::vector<Shift> shifts = HandShifts(project);

    picSample.Cls();
    long long x = 0;
    long long y = 0;
    for (const char c : text) {
        if (c == '\r') {
            x = 0;
            y += lineAdvance;
            continue;
        }
        const std::string shown(1, chars.find(c) != std::string::npos ? c : ' ');
        const Shift shift = ShiftOf(shifts, chars, shown[0]);
        const long long cx = x + before + shift.Left;
        // What lies wholly outside the surface would be clipped anyway; skipping it keeps the
        // positions handed to the surface inside int however long the text is.
        if (cx <= picSample.Width() && cx >= -kFarOutside && y <= picSample.Height() &&
            y >= -kFarOutside) {
            picSample.SetCurrentX(static_cast<int>(cx));
            picSample.SetCurrentY(static_cast<int>(y));
            picSample.Print(shown);
        }
        x = cx + picSample.TextWidth(shown) + shift.Right + after;
    }
}

}  // namespace Preview
