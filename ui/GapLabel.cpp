/*
 * Draws a caption in pieces so that long runs of spaces can grow to hold a box. The text is cut
 * afresh into text and gap pieces for each query or paint, the pieces are measured, and a running
 * x adds up the widths, so what is painted agrees with the gap positions given to callers. What
 * lasts between calls is the least width recorded for a gap.
 */
#include "ui/GapLabel.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int kGapSpaces = 3;

}  // namespace

GapLabel::GapLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

// A run shorter than kGapSpaces stays inside the text around it, because start is not moved: "A  B
// C" gives "A  B", a gap of four spaces, and "C". An empty caption gives no parts.
std::vector<GapLabel::Part> GapLabel::Parts() const {
    std::vector<Part> parts;
    const QString caption = text();
    int start = 0;
    int i = 0;
    while (i < caption.size()) {
        if (caption.at(i) != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        int end = i;
        while (end < caption.size() && caption.at(end) == QLatin1Char(' ')) {
            ++end;
        }
        if (end - i >= kGapSpaces) {
            if (i > start) {
                parts.push_back({caption.mid(start, i - start), false});
            }
            parts.push_back({caption.mid(i, end - i), true});
            start = end;
        }
        i = end;
    }
    if (start < caption.size()) {
        parts.push_back({caption.mid(start), false});
    }
    return parts;
}

std::vector<int> GapLabel::Widths() const {
    std::vector<int> widths;
    int gap = 0;
    for (const Part& part : Parts()) {
        int width = fontMetrics().horizontalAdvance(part.text);
        if (part.gap) {
            // Gaps past the end of gapWidths_ have no recorded least width and keep the width of
            // their spaces.
            if (gap < static_cast<int>(gapWidths_.size())) {
                width = std::max(width, gapWidths_[static_cast<size_t>(gap)]);
            }
            ++gap;
        }
        widths.push_back(width);
    }
    return widths;
}

int GapLabel::GapCount() const {
    const std::vector<Part> parts = Parts();
    return static_cast<int>(
        std::count_if(parts.begin(), parts.end(), [](const Part& p) { return p.gap; }));
}

int GapLabel::GapLeft(int index) const {
    const std::vector<Part> parts = Parts();
    const std::vector<int> widths = Widths();
    int x = contentsRect().left();
    int gap = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // gap++ runs just for gap parts, so it counts gaps and not parts; an index that matches
        // none falls through to the right end of the caption.
        if (parts[i].gap && gap++ == index) {
            return x;
        }
        x += widths[i];
    }
    return x;
}

int GapLabel::GapWidth(int index) const {
    const std::vector<Part> parts = Parts();
    const std::vector<int> widths = Widths();
    int gap = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].gap && gap++ == index) {
            return widths[i];
        }
    }
    return 0;
}

void GapLabel::WidenGap(int index, int width) {
    if (index < 0) {
        return;
    }
    if (static_cast<int>(gapWidths_.size()) <= index) {
        gapWidths_.resize(static_cast<size_t>(index) + 1, 0);
    }
    // A gap never shrinks: asking for 40 and then 30 leaves 40.
    gapWidths_[static_cast<size_t>(index)] =
        std::max(gapWidths_[static_cast<size_t>(index)], width);
    update();
}

void GapLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const std::vector<Part> parts = Parts();
    const std::vector<int> widths = Widths();
    int x = area.left();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].gap) {
            const QRect cell(x, area.top(), widths[i], area.height());
            style()->drawItemText(&painter, cell, Qt::AlignLeft | Qt::AlignVCenter, palette(),
                                  isEnabled(), parts[i].text, foregroundRole());
        }
        x += widths[i];
    }
}
