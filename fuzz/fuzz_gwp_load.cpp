// Any file handed to the project loader is either refused with a message or loaded; a loaded
// project saves, and saving what was loaded back is stable.
#include "FuzzInput.h"
#include "QuietFeedback.h"
#include "model/Lettrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzInput input(".gwp");
    static FuzzInput first(".gwp");
    static FuzzInput second(".gwp");
    const std::string& path = input.Write(data, size);

    QuietFeedback feedback;
    Lettrix project;
    if (!project.Load(path, feedback)) {
        FUZZ_CHECK(!feedback.lastError.empty(), "a refused file shows no message");
        return 0;
    }
    project.SetFilename(first.Path());
    FUZZ_CHECK(project.Save(feedback), "a loaded project cannot be saved");

    Lettrix again;
    FUZZ_CHECK(again.Load(first.Path(), feedback), "a saved project cannot be loaded");
    again.SetFilename(second.Path());
    FUZZ_CHECK(again.Save(feedback), "a reloaded project cannot be saved");
    FUZZ_CHECK(FuzzInput::Read(first.Path()) == FuzzInput::Read(second.Path()),
               "saving a loaded project again changes the file");
    return 0;
}
