/*
 * Builds the shapes behind the effects: widened, moved, blurred and fading copies of a plane of
 * levels. Square widening and blurring work in two passes, rows and then columns, with running
 * totals, so their cost per pixel does not grow with the radius. Round widening combines rows
 * widened by different amounts, and Halo stamps a disc around the shape's edge. The planes and
 * totals in ShapeScratch are overwritten by later calls, so nothing in them may be relied on
 * afterwards.
 */
#include "model/EffectShapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Row by row: out(x) = 255 when any of in(x - r .. x + r) is set. A running count keeps it
// linear in the width whatever the radius.
void DilateRow(const uint8_t* in, uint8_t* out, int width, int r) {
    // The count starts with the first r pixels; each step then adds the pixel entering on the
    // right and drops the one leaving on the left. With r = 1, x = 0 sees pixels 0 and 1, and x =
    // 2 adds pixel 3 and drops pixel 0.
    int count = 0;
    for (int x = 0; x < std::min(r, width); ++x) {
        count += in[x] != 0;
    }
    for (int x = 0; x < width; ++x) {
        if (x + r < width) {
            count += in[x + r] != 0;
        }
        if (x - r - 1 >= 0) {
            count -= in[x - r - 1] != 0;
        }
        out[x] = count > 0 ? 255 : 0;
    }
}

// Half-width of the disc of radius r on the row dy away from its centre.
int DiscHalfWidth(int r, int dy) {
    // The largest half with half^2 + dy^2 <= r^2. For r = 2 the rows 0, 1 and 2 away from the
    // centre give 2, 1 and 0. It needs |dy| <= r, since it gives 0 beyond the disc too.
    int half = 0;
    while ((half + 1) * (half + 1) + dy * dy <= r * r) {
        ++half;
    }
    return half;
}

}  // namespace

void Dilate(const Plane& shape, int radius, bool round, Plane& out, ShapeScratch& scratch) {
    // This clears out before shape is read, so the two must be different planes. An empty
    // rectangle has to stop here, because the code below takes the address of the first pixel in a
    // row.
    out.Reset(shape.Width, shape.Height);
    if (out.Levels.empty()) {
        return;
    }
    radius = std::max(0, radius);
    if (!round) {
        // A square is a row dilation followed by a column one, each a running count.
        if (scratch.Widened.empty()) {
            scratch.Widened.resize(1);
        }
        Plane& rows = scratch.Widened[0];
        rows.Reset(shape.Width, shape.Height);
        for (int y = 0; y < shape.Height; ++y) {
            DilateRow(&shape.Levels[shape.Index(0, y)], &rows(0, y), shape.Width, radius);
        }
        // The same running count as in DilateRow, kept for all columns at once so that the planes
        // are walked row by row.
        std::vector<int>& count = scratch.Column;
        count.assign(static_cast<size_t>(shape.Width), 0);
        for (int y = 0; y < std::min(radius, shape.Height); ++y) {
            const uint8_t* in = &rows.Levels[rows.Index(0, y)];
            for (int x = 0; x < shape.Width; ++x) {
                count[static_cast<size_t>(x)] += in[x] != 0;
            }
        }
        for (int y = 0; y < shape.Height; ++y) {
            const uint8_t* adds = y + radius < shape.Height ? &rows(0, y + radius) : nullptr;
            const uint8_t* drops = y - radius - 1 >= 0 ? &rows(0, y - radius - 1) : nullptr;
            uint8_t* target = &out(0, y);
            for (int x = 0; x < shape.Width; ++x) {
                int& c = count[static_cast<size_t>(x)];
                c += adds != nullptr && adds[x] != 0;
                c -= drops != nullptr && drops[x] != 0;
                target[x] = c > 0 ? 255 : 0;
            }
        }
        return;
    }
    // One horizontally widened copy per half-width the disc needs.
    if (scratch.Widened.size() < static_cast<size_t>(radius) + 1) {
        scratch.Widened.resize(static_cast<size_t>(radius) + 1);
    }
    // Rows at dy and -dy share a half-width, so each copy is made once. Some widths never occur:
    // radius 3 uses 3, 2 and 0, and Widened[1] may still hold an earlier call's shape. That does
    // no harm, as the loop below picks copies by the same half-widths.
    std::vector<bool> made(static_cast<size_t>(radius) + 1, false);
    for (int dy = -radius; dy <= radius; ++dy) {
        const int h = round ? DiscHalfWidth(radius, dy) : radius;
        if (made[static_cast<size_t>(h)]) {
            continue;
        }
        made[static_cast<size_t>(h)] = true;
        Plane& rows = scratch.Widened[static_cast<size_t>(h)];
        rows.Reset(shape.Width, shape.Height);
        for (int y = 0; y < shape.Height; ++y) {
            DilateRow(&shape.Levels[shape.Index(0, y)], &rows(0, y), shape.Width, h);
        }
    }
    for (int y = 0; y < shape.Height; ++y) {
        uint8_t* target = &out(0, y);
        // The limits keep y + dy inside the plane; rows beyond it would add nothing, as they count
        // as 0.
        for (int dy = std::max(-radius, -y); dy <= std::min(radius, shape.Height - 1 - y); ++dy) {
            const int h = round ? DiscHalfWidth(radius, dy) : radius;
            const Plane& rows = scratch.Widened[static_cast<size_t>(h)];
            const uint8_t* from = &rows.Levels[rows.Index(0, y + dy)];
            for (int x = 0; x < shape.Width; ++x) {
                // Both hold only 0 or 255, so the bitwise or is the union of the two rows.
                target[x] |= from[x];
            }
        }
    }
}

void Shift(const Plane& shape, int dx, int dy, Plane& out) {
    out.Reset(shape.Width, shape.Height);
    // The target columns whose source lies inside the plane. With a width of 5, dx = 2 fills
    // columns 2 to 4 from 0 to 2, and dx = -2 fills 0 to 2 from 2 to 4. A move by the whole width
    // or more leaves first >= last, and out stays 0.
    const int first = std::max(0, dx);
    const int last = std::min(shape.Width, shape.Width + dx);
    for (int y = 0; y < shape.Height; ++y) {
        const int sy = y - dy;
        if (sy < 0 || sy >= shape.Height || first >= last) {
            continue;
        }
        std::copy(&shape.Levels[shape.Index(first - dx, sy)],
                  &shape.Levels[shape.Index(first - dx, sy)] + (last - first), &out(first, y));
    }
}

void BoxBlur(const Plane& shape, int radius, Plane& out, ShapeScratch& scratch) {
    if (radius <= 0 || shape.Levels.empty()) {
        out = shape;
        return;
    }
    const int w = shape.Width;
    const int h = shape.Height;
    // Horizontal sums first, then vertical sums of those, both as running sums.
    std::vector<int>& across = scratch.Sums;
    // The row sums need int, as even two full pixels exceed what a level can hold.
    across.assign(shape.Levels.size(), 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = &shape.Levels[shape.Index(0, y)];
        int* row = &across[shape.Index(0, y)];
        int sum = 0;
        for (int x = 0; x < std::min(radius, w); ++x) {
            sum += in[x];
        }
        for (int x = 0; x < w; ++x) {
            if (x + radius < w) {
                sum += in[x + radius];
            }
            if (x - radius - 1 >= 0) {
                sum -= in[x - radius - 1];
            }
            row[x] = sum;
        }
    }
    // The divisor is the full square even at the border, where missing pixels count as 0, so a
    // shape touching the border fades there as well.
    const int side = 2 * radius + 1;
    const int area = side * side;
    out.Reset(w, h);
    std::vector<int>& sum = scratch.Column;
    sum.assign(static_cast<size_t>(w), 0);
    for (int y = 0; y < std::min(radius, h); ++y) {
        for (int x = 0; x < w; ++x) {
            sum[static_cast<size_t>(x)] += across[shape.Index(x, y)];
        }
    }
    for (int y = 0; y < h; ++y) {
        const int* adds = y + radius < h ? &across[shape.Index(0, y + radius)] : nullptr;
        const int* drops = y - radius - 1 >= 0 ? &across[shape.Index(0, y - radius - 1)] : nullptr;
        uint8_t* target = &out(0, y);
        for (int x = 0; x < w; ++x) {
            int& s = sum[static_cast<size_t>(x)];
            if (adds != nullptr) {
                s += adds[x];
            }
            if (drops != nullptr) {
                s -= drops[x];
            }
            // Half the area is added to round to the nearest level. With radius 1, six full pixels
            // of nine sum to 1530, and (1530 + 4) / 9 gives 170; nine give 255, so the result
            // fits.
            target[x] = static_cast<uint8_t>((s + area / 2) / area);
        }
    }
}

void Halo(const Plane& shape, int radius, Plane& out, ShapeScratch&) {
    out.Reset(shape.Width, shape.Height);
    if (out.Levels.empty()) {
        return;
    }
    radius = std::max(0, radius);
    // The offsets of the disc, each with the level it gives.
    struct Offset {
        int dx;
        int dy;
        uint8_t level;
    };
    // Worked out once and reused for each edge pixel. With radius 2, a distance of 1 gives 170, a
    // diagonal step 135 and a distance of 2 gives 85.
    std::vector<Offset> offsets;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 > 0 && d2 <= radius * radius) {
                const double d = std::sqrt(static_cast<double>(d2));
                offsets.push_back(
                    {dx, dy,
                     static_cast<uint8_t>(std::lround(255.0 * (radius + 1 - d) / (radius + 1)))});
            }
        }
    }
    const int w = shape.Width;
    const int h = shape.Height;
    const uint8_t* in = shape.Levels.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = in + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0) {
                continue;
            }
            out(x, y) = 255;
            // The shape pixel nearest to any pixel outside has a side neighbour outside (the
            // step towards that pixel), so stamping the disc around edge pixels is enough.
            const bool inner = x > 0 && x + 1 < w && y > 0 && y + 1 < h && row[x - 1] != 0 &&
                               row[x + 1] != 0 && row[x - w] != 0 && row[x + w] != 0;
            if (inner) {
                continue;
            }
            for (const Offset& o : offsets) {
                const int tx = x + o.dx;
                const int ty = y + o.dy;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) {
                    continue;
                }
                const size_t at = static_cast<size_t>(ty) * w + tx;
                // Discs of neighbouring edge pixels overlap. Levels fall with distance, so keeping
                // the highest one gives the level of the nearest shape pixel, whatever the order.
                // Pixels of the shape itself are left at 255.
                if (in[at] == 0 && out.Levels[at] < o.level) {
                    out.Levels[at] = o.level;
                }
            }
        }
    }
}
