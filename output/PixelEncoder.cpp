#include "output/PixelEncoder.h"

#include <vector>

#include "model/Progress.h"
#include "model/SafeFile.h"
#include "model/Surface.h"
#include "output/Project.h"

namespace {

// Encoded rows collect here and go to the file in large writes.
constexpr size_t kFlushSize = 64 * 1024;

// Shows the bar for one encoding and hides it on every way out.
class ProgressScope {
  public:
    ProgressScope(Progress* progress, int max) : progress_(progress) {
        if (progress_ != nullptr) {
            progress_->SetMin(0);
            progress_->SetMax(max);
            progress_->SetValue(0);
            progress_->SetVisible(true);
        }
    }
    ~ProgressScope() {
        if (progress_ != nullptr) {
            try {
                progress_->SetVisible(false);
            } catch (...) {
                // Hiding a bar must not hide the failure that ended the encoding.
            }
        }
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void Step() {
        if (progress_ == nullptr) {
            return;
        }
        try {
            progress_->SetValue(++value_);
        } catch (...) {
            // A progress bar that cannot follow is no reason to stop writing the font.
        }
    }

  private:
    Progress* progress_;
    int value_ = 0;
};

void AppendRun(std::string& out, int n, uint8_t s) {
    while (n > 255) {
        out += static_cast<char>(s);
        out += static_cast<char>(255);
        n -= 255;
    }
    if (n >= 8) {
        out += static_cast<char>(s);
        out += static_cast<char>(n);
    } else if (n > 0) {
        out += static_cast<char>(n * 32 + s);
    }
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
    std::vector<uint32_t> row(static_cast<size_t>(width));
    std::string chunk;
    chunk.reserve(kFlushSize + static_cast<size_t>(width) * 2);
    for (int y = 0; y < height; ++y) {
        bar.Step();
        picTemp.ReadRow(y, row.data());
        for (const uint32_t pixel : row) {
            if (planes == 1) {
                const uint8_t v = Project::ColorComponent5(static_cast<int32_t>(pixel), 1);
                chunk += static_cast<char>(invertBitmap ? 31 - v : v);
            } else {
                const int32_t word = Project::ColorToGP32(static_cast<int32_t>(pixel), 1);
                chunk += static_cast<char>(word & 0xFF);
                chunk += static_cast<char>(word >> 8);
            }
        }
        if (chunk.size() >= kFlushSize) {
            sink(chunk);
            chunk.clear();
        }
    }
    sink(chunk);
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
    std::vector<uint32_t> row(static_cast<size_t>(width));
    std::vector<uint8_t> values(static_cast<size_t>(width));
    std::string chunk;
    // A row plane never takes more than one code byte per pixel plus a length byte per run.
    chunk.reserve(kFlushSize + static_cast<size_t>(width) * 2);
    for (int y = 0; y < height; ++y) {
        picTemp.ReadRow(y, row.data());
        for (int16_t k = 1; k <= planes; ++k) {
            bar.Step();
            for (int x = 0; x < width; ++x) {
                const uint8_t v = Project::ColorComponent5(static_cast<int32_t>(row[x]), k);
                values[x] = invertBitmap ? static_cast<uint8_t>(31 - v) : v;
            }
            int x = 0;
            while (x < width) {
                const int start = x;
                const uint8_t s = values[x];
                while (++x < width && values[x] == s) {
                }
                AppendRun(chunk, x - start, s);
            }
            if (chunk.size() >= kFlushSize) {
                sink(chunk);
                chunk.clear();
            }
        }
    }
    sink(chunk);
}

auto FileSink(SafeFile& file) {
    return [&file](const std::string& bytes) { file.Write(bytes); };
}

auto BufferSink(std::string& out) {
    return [&out](const std::string& bytes) { out += bytes; };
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
