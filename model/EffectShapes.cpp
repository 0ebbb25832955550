#include "model/EffectShapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Row by row: out(x) = 255 when any of in(x - r .. x + r) is set. A running count keeps it
// linear in the width whatever the radius.
void DilateRow(const uint8_t* in, uint8_t* out, int width, int r) {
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
    int half = 0;
    while ((half + 1) * (half + 1) + dy * dy <= r * r) {
        ++half;
    }
    return half;
}

}  // namespace

Plane Dilate(const Plane& shape, int radius, bool round) {
    Plane out(shape.Width, shape.Height);
    if (out.Levels.empty()) {
        return out;
    }
    radius = std::max(0, radius);
    // One horizontally widened copy per half-width the disc needs; a square needs only one.
    std::vector<Plane> widened(static_cast<size_t>(radius) + 1);
    std::vector<int> half(static_cast<size_t>(2 * radius) + 1);
    for (int dy = -radius; dy <= radius; ++dy) {
        const int h = round ? DiscHalfWidth(radius, dy) : radius;
        half[static_cast<size_t>(dy + radius)] = h;
        Plane& rows = widened[static_cast<size_t>(h)];
        if (rows.Levels.empty()) {
            rows = Plane(shape.Width, shape.Height);
            for (int y = 0; y < shape.Height; ++y) {
                DilateRow(&shape.Levels[shape.Index(0, y)], &rows(0, y), shape.Width, h);
            }
        }
    }
    for (int y = 0; y < shape.Height; ++y) {
        uint8_t* target = &out(0, y);
        for (int dy = -radius; dy <= radius; ++dy) {
            const int source = y + dy;
            if (source < 0 || source >= shape.Height) {
                continue;
            }
            const Plane& rows =
                widened[static_cast<size_t>(half[static_cast<size_t>(dy + radius)])];
            const uint8_t* from = &rows.Levels[rows.Index(0, source)];
            for (int x = 0; x < shape.Width; ++x) {
                target[x] |= from[x];
            }
        }
    }
    return out;
}

Plane Shift(const Plane& shape, int dx, int dy) {
    Plane out(shape.Width, shape.Height);
    for (int y = 0; y < shape.Height; ++y) {
        const int sy = y - dy;
        if (sy < 0 || sy >= shape.Height) {
            continue;
        }
        for (int x = std::max(0, dx); x < std::min(shape.Width, shape.Width + dx); ++x) {
            out(x, y) = shape.Levels[shape.Index(x - dx, sy)];
        }
    }
    return out;
}

Plane BoxBlur(const Plane& shape, int radius) {
    if (radius <= 0 || shape.Levels.empty()) {
        return shape;
    }
    const int w = shape.Width;
    const int h = shape.Height;
    // Horizontal sums first, then vertical sums of those, both as running sums.
    std::vector<int> across(shape.Levels.size(), 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = &shape.Levels[shape.Index(0, y)];
        int* out = &across[shape.Index(0, y)];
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
            out[x] = sum;
        }
    }
    const int side = 2 * radius + 1;
    const int area = side * side;
    Plane out(w, h);
    std::vector<int> sum(static_cast<size_t>(w), 0);
    for (int y = 0; y < std::min(radius, h); ++y) {
        for (int x = 0; x < w; ++x) {
            sum[static_cast<size_t>(x)] += across[shape.Index(x, y)];
        }
    }
    for (int y = 0; y < h; ++y) {
        const bool adds = y + radius < h;
        const bool drops = y - radius - 1 >= 0;
        for (int x = 0; x < w; ++x) {
            int& s = sum[static_cast<size_t>(x)];
            if (adds) {
                s += across[shape.Index(x, y + radius)];
            }
            if (drops) {
                s -= across[shape.Index(x, y - radius - 1)];
            }
            out(x, y) = static_cast<uint8_t>((s + area / 2) / area);
        }
    }
    return out;
}

Plane Halo(const Plane& shape, int radius) {
    Plane out(shape.Width, shape.Height);
    if (out.Levels.empty()) {
        return out;
    }
    radius = std::max(0, radius);
    // Offsets of the disc, nearest first, each with the level it gives.
    struct Offset {
        int dx;
        int dy;
        int d2;
    };
    std::vector<Offset> offsets;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 > 0 && d2 <= radius * radius) {
                offsets.push_back({dx, dy, d2});
            }
        }
    }
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](const Offset& a, const Offset& b) { return a.d2 < b.d2; });
    std::vector<uint8_t> levelOf(static_cast<size_t>(radius * radius) + 1, 0);
    for (int d2 = 1; d2 <= radius * radius; ++d2) {
        const double d = std::sqrt(static_cast<double>(d2));
        levelOf[static_cast<size_t>(d2)] =
            static_cast<uint8_t>(std::lround(255.0 * (radius + 1 - d) / (radius + 1)));
    }
    // Only pixels of the square around the shape can be near it; the nearest shape pixel is
    // found by trying offsets nearest first.
    const Plane near = Dilate(shape, radius, false);
    for (int y = 0; y < shape.Height; ++y) {
        for (int x = 0; x < shape.Width; ++x) {
            const size_t at = shape.Index(x, y);
            if (shape.Levels[at] != 0) {
                out.Levels[at] = 255;
                continue;
            }
            if (near.Levels[at] == 0) {
                continue;
            }
            for (const Offset& o : offsets) {
                if (shape.At(x + o.dx, y + o.dy) != 0) {
                    out.Levels[at] = levelOf[static_cast<size_t>(o.d2)];
                    break;
                }
            }
        }
    }
    return out;
}
