// Writes the fonts the GP32 cycle benchmark (gp32-cycles.sh) draws with into a folder:
// DejaVu Sans 10 with smoothing off and on, no postprocessing; DejaVu Sans 12 bold with cells
// +2/+2 and a generic mask +2/+2 with an outline of 1; the same with a shadow mask +2/+2,
// neutral -1,-1, shadow 2,2 and a soft shadow. Each RAW and RLE, bytes 0x21-0x7E and 0xA1-0xFF.
// Usage: gp32_bench_fonts FOLDER
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/QebWriter.h"
#include "platform/QtSurface.h"

namespace {

std::string BenchChars() {
    std::string chars;
    for (int b = 0x21; b <= 0x7E; ++b) {
        chars += static_cast<char>(b);
    }
    for (int b = 0xA1; b <= 0xFF; ++b) {
        chars += static_cast<char>(b);
    }
    return chars;
}

void Write(const std::filesystem::path& folder, const std::string& name, TextSmoothing smoothing,
           const std::function<void(Lettrix&)>& setup) {
    for (const bool rle : {false, true}) {
        QtSurface measuring;
        measuring.SetTextSmoothing(smoothing);
        MeasuringSurfaceScope scope(measuring);
        QtSurface picTemp;
        picTemp.SetTextSmoothing(smoothing);
        Lettrix project;
        project.SetTTFName("DejaVu Sans");
        project.SetChars(BenchChars());
        setup(project);
        QebWriteOptions options;
        options.Path = (folder / (name + (rle ? "-rle.qeb" : "-raw.qeb"))).string();
        options.RLE = rle;
        WriteQebFont(project, picTemp, options, nullptr);
    }
}

void Masked12(Lettrix& f) {
    f.SetSize(12);
    f.SetBold(true);
    f.Postprocessed = true;
    f.CharWidthInc = 2;
    f.CharHeightInc = 2;
    f.Masked = true;
    f.MaskWidthInc = 2;
    f.MaskHeightInc = 2;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: gp32_bench_fonts FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    try {
        Write(folder, "plain10-off", TextSmoothing::Off, [](Lettrix& f) { f.SetSize(10); });
        Write(folder, "plain10-on", TextSmoothing::On, [](Lettrix& f) { f.SetSize(10); });
        Write(folder, "generic12", TextSmoothing::On, [](Lettrix& f) {
            Masked12(f);
            f.Effects.Outline.On = true;
            f.Effects.Outline.Width = 1;
        });
        Write(folder, "shadow12", TextSmoothing::On, [](Lettrix& f) {
            Masked12(f);
            f.ShadowMask = true;
            f.ShadowOX = -1;
            f.ShadowOY = -1;
            f.ShadowXPos = 2;
            f.ShadowYPos = 2;
            f.Effects.Shadow.On = true;
            f.Effects.Shadow.Softness = 2;
        });
    } catch (const AppError& e) {
        std::fprintf(stderr, "gp32_bench_fonts: %s\n", e.what());
        return 1;
    }
    return 0;
}
