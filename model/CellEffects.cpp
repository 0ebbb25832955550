// Cells are worked out one by one and effects never reach past a cell's border, so a cell's
// result depends only on the cells whose columns it shares. Those are worked out together, in
// strip order, on just their columns, which is what the whole strip does there.
#include "model/CellEffects.h"

#include <algorithm>

#include "model/Lettrix.h"
#include "model/StripEffects.h"

namespace {

bool Overlaps(const CellSpan& span, int lo, int hi) {
    return span.Width > 0 && span.X < hi && span.X + span.Width > lo;
}

// The cells of one layer connected to cell k through shared columns, in strip order; empty when
// k's cell is empty.
std::vector<size_t> Sharing(const std::vector<CellSpan>& spans, size_t k) {
    if (k >= spans.size() || spans[k].Width <= 0) {
        return {};
    }
    std::vector<bool> in(spans.size(), false);
    in[k] = true;
    int lo = spans[k].X;
    int hi = spans[k].X + spans[k].Width;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t j = 0; j < spans.size(); ++j) {
            if (!in[j] && Overlaps(spans[j], lo, hi)) {
                in[j] = true;
                lo = std::min(lo, spans[j].X);
                hi = std::max(hi, spans[j].X + spans[j].Width);
                grew = true;
            }
        }
    }
    std::vector<size_t> cells;
    for (size_t j = 0; j < spans.size(); ++j) {
        if (in[j]) {
            cells.push_back(j);
        }
    }
    return cells;
}

// The given cells of one layer with the effects, each cut out as its own cell picture.
std::vector<PixelImage> Recomputed(const Lettrix& font, const PixelImage& layer,
                                   const std::vector<CellSpan>& spans,
                                   const std::vector<size_t>& cells, bool mask) {
    int lo = layer.Width;
    int hi = 0;
    for (size_t j : cells) {
        lo = std::min(lo, spans[j].X);
        hi = std::max(hi, spans[j].X + spans[j].Width);
    }
    lo = std::max(lo, 0);
    hi = std::min(hi, layer.Width);
    const int width = std::max(0, hi - lo);
    const int height = layer.Height;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<size_t>(y) * width + x] = layer.At(lo + x, y);
        }
    }
    for (size_t j : cells) {
        ApplyCellEffects(font, font.Effects, pixels, width, height, spans[j].X - lo, spans[j].Width,
                         mask);
    }
    std::vector<PixelImage> out;
    for (size_t j : cells) {
        PixelImage cell(spans[j].Width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < spans[j].Width; ++x) {
                const int at = spans[j].X - lo + x;
                if (at >= 0 && at < width) {
                    cell.Set(x, y, pixels[static_cast<size_t>(y) * width + at]);
                }
            }
        }
        out.push_back(std::move(cell));
    }
    return out;
}

CellPixels& Entry(std::vector<std::pair<size_t, CellPixels>>& out, size_t j) {
    for (auto& entry : out) {
        if (entry.first == j) {
            return entry.second;
        }
    }
    out.emplace_back(j, CellPixels{});
    return out.back().second;
}

}  // namespace

std::vector<size_t> CellsSharingColumns(const CellLayout& layout, size_t k) {
    std::vector<size_t> all = Sharing(layout.Strip, k);
    if (layout.Masked) {
        const std::vector<size_t> mask = Sharing(layout.Mask, k);
        all.insert(all.end(), mask.begin(), mask.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    all.erase(std::remove(all.begin(), all.end(), k), all.end());
    all.insert(all.begin(), k);
    return all;
}

std::vector<std::pair<size_t, CellPixels>> WithEffects(const Lettrix& font, const GlyphCells& plain,
                                                       size_t k) {
    std::vector<std::pair<size_t, CellPixels>> out;
    if (k >= plain.Count()) {
        return out;
    }
    // k's own cell first, as drawn where it is empty.
    out.emplace_back(k, plain.Take(k));
    const CellLayout& layout = plain.Layout();
    const std::vector<size_t> strip = Sharing(layout.Strip, k);
    const std::vector<PixelImage> strips =
        Recomputed(font, plain.Strip(), layout.Strip, strip, false);
    for (size_t i = 0; i < strip.size(); ++i) {
        Entry(out, strip[i]).Strip = strips[i];
    }
    if (layout.Masked) {
        const std::vector<size_t> mask = Sharing(layout.Mask, k);
        const std::vector<PixelImage> masks =
            Recomputed(font, plain.Mask(), layout.Mask, mask, true);
        for (size_t i = 0; i < mask.size(); ++i) {
            Entry(out, mask[i]).Mask = masks[i];
        }
    }
    return out;
}
