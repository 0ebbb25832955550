// Any bytes given as a font file are either refused or give a face of its own whose family is
// the one asked for, and which is refused or read again the same way.
#include "FuzzInput.h"
#include "output/SfntFace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SfntFace::FirstFaceFamily(bytes);
    const auto face = SfntFace::FirstFaceNamed(bytes, "Glyphwright file 0123456789ABCDEF");
    if (!face) {
        return 0;
    }
    FUZZ_CHECK(SfntFace::FirstFaceFamily(*face) == u"Glyphwright file 0123456789ABCDEF",
               "a renamed face does not carry its new family");
    const auto again = SfntFace::FirstFaceNamed(*face, "Glyphwright file 0123456789ABCDEF");
    FUZZ_CHECK(again && *again == *face, "renaming a renamed face changes it");
    return 0;
}
