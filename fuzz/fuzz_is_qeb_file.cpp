// IsQebFile answers for any file exactly as the header test does on its first 76 bytes, without
// a message; a file it accepts converts to C or is refused with a message, never silently.
#include "FuzzInput.h"
#include "QuietFeedback.h"
#include "model/Progress.h"
#include "output/CSourceGenerator.h"
#include "output/Project.h"
#include "output/QebFormat.h"

namespace {

class NoProgress : public Progress {
  public:
    void SetMin(int) override {}
    void SetMax(int) override {}
    void SetValue(int) override {}
    void SetVisible(bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzInput input(".qeb");
    static FuzzInput header(".h");
    const std::string& path = input.Write(data, size);

    QuietFeedback feedback;
    const bool expected =
        size >= Qeb::HeaderSize && Project::IsValidQebHeader(data, Qeb::HeaderSize);
    FUZZ_CHECK(Project::IsQebFile(path, feedback) == expected, "IsQebFile disagrees");
    FUZZ_CHECK(feedback.lastError.empty(), "a readable file gave an error");
    if (expected) {
        NoProgress bar;
        const bool converted =
            Project::ConvertQebToC(path, header.Path(), "font", false, bar, feedback);
        FUZZ_CHECK(converted || !feedback.lastError.empty(), "a failed conversion said nothing");
    }
    return 0;
}
