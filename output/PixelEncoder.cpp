/*
 * Turns the pixels of a surface into raw or run-length coded bytes and hands them to a sink, which
 * either writes to a file or appends to a string. Both encoders read one row at a time, append its
 * bytes to a chunk, and pass the chunk on once it holds at least kFlushSize bytes, with the rest
 * following after the last row. In the run-length path a row is first split into planes of 5-bit
 * values, which PutRow cuts into runs with RunEnd and writes through PutRun.
 */
#include "output/PixelEncoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/ProgressScope.h"
#include "model/SafeFile.h"
#include "model/Surface.h"
#include "output/Project.h"

namespace {

// Encoded rows collect here and go to the file in large writes.
constexpr size_t kFlushSize = 64 * 1024;

// Codes of one run at out; returns the end. A run never takes more bytes than pixels.
uint8_t* PutRun(uint8_t* out, int n, uint8_t s) {
    // A run of 600 goes out as 255, 255 and 90, six bytes in all. Exactly 255 is left to the
    // branch below, so no empty piece follows it.
    while (n > 255) {
        *out++ = s;
        *out++ = 255;
        n -= 255;
    }
    // Values stay below 32, so a first byte below 32 announces a separate count. The short form
    // starts at 1 x 32 and reaches at most 7 x 32 + 31 = 255, which keeps the two forms apart
    // within one byte.
    if (n >= 8) {
        *out++ = s;
        *out++ = static_cast<uint8_t>(n);
    } else if (n > 0) {
        *out++ = static_cast<uint8_t>(n * 32 + s);
    }
    return out;
}

// First position at or after x whose value is not s. Background runs are long, so eight
// values are compared at a time.
size_t RunEnd(const uint8_t* values, size_t x, size_t width, uint8_t s) {
    // The multiplication puts s in all eight bytes, so the comparison works in either byte order;
    // memcpy allows values + x to be unaligned.
    const uint64_t pattern = 0x0101010101010101ull * s;
    while (x + 8 <= width) {
        uint64_t eight;
        std::memcpy(&eight, values + x, 8);
        if (eight != pattern) {
            break;
        }
        x += 8;
    }
    // Finds the exact end inside a block that differed, and handles a tail of fewer than eight
    // values.
    while (x < width && values[x] == s) {
        ++x;
    }
    return x;
}

// The run codes of one row plane.
uint8_t* PutRow(uint8_t* out, const uint8_t* values, size_t width) {
    size_t x = 0;
    while (x < width) {
        const size_t start = x;
        const uint8_t s = values[x];
        // Starting at x + 1 makes a run at least one long, so the loop advances.
        x = RunEnd(values, x + 1, width, s);
        out = PutRun(out, static_cast<int>(x - start), s);
    }
    return out;
}

template <typename Sink>
void EncodeRaw(const Surface& picTemp, int16_t planes, bool invertBitmap, Progress* progress,
               Sink&& sink) {
    const int width = picTemp.Width();
    const int height = picTemp.Height();
    if (width <= 0 || height <= 0) {
        return;
    }
    ProgressScope bar(progress, height);
    const size_t w = static_cast<size_t>(width);
    std::vector<uint32_t> row(w);
    // used is below kFlushSize when a row starts and a row adds at most two bytes a pixel, so the
    // row fits without a check.
    std::vector<uint8_t> chunk(kFlushSize + 2 * w);
    size_t used = 0;
    for (int y = 0; y < height; ++y) {
        bar.Step();
        picTemp.ReadRow(y, row.data());
        uint8_t* out = chunk.data() + used;
        if (planes == 1) {
            for (const uint32_t pixel : row) {
                // invertBitmap matters only in this branch; colour words are written unchanged.
                const uint8_t v = Project::ColorComponent5(static_cast<int32_t>(pixel), 1);
                *out++ = invertBitmap ? static_cast<uint8_t>(31 - v) : v;
            }
        } else {
            for (const uint32_t pixel : row) {
                // Intensity 1 sets bit 0 of the word, and the low byte goes out first.
                const int32_t word = Project::ColorToGP32(static_cast<int32_t>(pixel), 1);
                *out++ = static_cast<uint8_t>(word & 0xFF);
                *out++ = static_cast<uint8_t>(word >> 8);
            }
        }
        used = static_cast<size_t>(out - chunk.data());
        if (used >= kFlushSize) {
            sink(chunk.data(), used);
            used = 0;
        }
    }
    sink(chunk.data(), used);
}

template <typename Sink>
void EncodeRle(const Surface& picTemp, int16_t planes, bool invertBitmap, Progress* progress,
               Sink&& sink) {
    const int width = picTemp.Width();
    const int height = picTemp.Height();
    if (width <= 0 || height <= 0) {
        return;
    }
    ProgressScope bar(progress, height * planes);
    const size_t w = static_cast<size_t>(width);
    std::vector<uint32_t> row(w);
    std::vector<uint8_t> values(w);
    // One row plane takes at most one byte per pixel.
    std::vector<uint8_t> chunk(kFlushSize + w);
    size_t used = 0;
    for (int y = 0; y < height; ++y) {
        picTemp.ReadRow(y, row.data());
        for (int16_t k = 1; k <= planes; ++k) {
            bar.Step();
            if (k <= 3) {
                const int shift = 8 * (k - 1);
                // For values 0 to 31, XOR with 31 equals 31 minus the value: 5 becomes 26.
                const uint8_t flip = invertBitmap ? 31 : 0;
                for (size_t x = 0; x < w; ++x) {
                    values[x] = static_cast<uint8_t>((((row[x] >> shift) & 0xFF) >> 3) ^ flip);
                }
            } else {
                // Planes beyond blue have no component: a row of zeros.
                std::fill(values.begin(), values.end(), invertBitmap ? 31 : 0);
            }
            // PutRow gets one plane of one row per call, so no run crosses into the next plane or
            // row.
            used =
                static_cast<size_t>(PutRow(chunk.data() + used, values.data(), w) - chunk.data());
            if (used >= kFlushSize) {
                sink(chunk.data(), used);
                used = 0;
            }
        }
    }
    sink(chunk.data(), used);
}

// The sink holds a reference, so file must outlive it.
auto FileSink(SafeFile& file) {
    return [&file](const uint8_t* bytes, size_t size) { file.Write(bytes, size); };
}

auto BufferSink(std::string& out) {
    return [&out](const uint8_t* bytes, size_t size) {
        out.append(reinterpret_cast<const char*>(bytes), size);
    };
}

}  // namespace

void RAWEncodeBitmap16(SafeFile& handle, const Surface& picTemp, int16_t planes, bool invertBitmap,
                       Progress* progress) {
    EncodeRaw(picTemp, planes, invertBitmap, progress, FileSink(handle));
}

void RLEEncodeBitmap16(SafeFile& handle, const Surface& picTemp, int16_t planes, bool invertBitmap,
                       Progress* progress) {
    EncodeRle(picTemp, planes, invertBitmap, progress, FileSink(handle));
}

void RAWEncodeBitmap16(std::string& out, const Surface& picTemp, int16_t planes, bool invertBitmap,
                       Progress* progress) {
    EncodeRaw(picTemp, planes, invertBitmap, progress, BufferSink(out));
}

void RLEEncodeBitmap16(std::string& out, const Surface& picTemp, int16_t planes, bool invertBitmap,
                       Progress* progress) {
    EncodeRle(picTemp, planes, invertBitmap, progress, BufferSink(out));
}
