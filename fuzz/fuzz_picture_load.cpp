// The background and retouched-bitmap loader takes any file: a picture or a clear error.
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "FuzzInput.h"
#include "model/AppError.h"
#include "platform/QtSurface.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come before the next line; offscreen needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzInput input(".bmp");
    const std::string& path = input.Write(data, size);
    QtSurface surface;
    surface.SetSize(40, 24);
    try {
        surface.LoadPicture(path);
    } catch (const AppError& e) {
        FUZZ_CHECK(!e.Description.empty(), "an error without a description");
        return 0;
    }
    std::vector<uint32_t> pixels;
    surface.ReadPixels(pixels);
    // Whatever size the picture has, the surface must keep the 40 by 24 set before loading, so
    // exactly 960 pixels come back.
    FUZZ_CHECK(pixels.size() == 40u * 24u, "the surface changed size");
    return 0;
}
