// Any bytes taken as a name from a file (a project's names, a font's stored name, a file title)
// become one harmless file name in the folder of the run: never a path, never hidden or taken
// for an option, never empty, never longer than a name may be; and a file written under it
// lands in that folder. The first byte picks the extension, so names of every length meet the
// limit.
#include <filesystem>
#include <set>
#include <string>

#include "FuzzInput.h"
#include "model/SafeFile.h"
#include "model/SafeFileName.h"
#include "output/ConverterNames.h"
#include "output/ExportNames.h"
#include "output/ExtractedNames.h"

namespace {

namespace fs = std::filesystem;

void CheckOneName(const std::string& name) {
    FUZZ_CHECK(!name.empty(), "an empty name");
    FUZZ_CHECK(name.size() <= kMaxFileNameBytes, "a name longer than the limit");
    FUZZ_CHECK(name != "." && name != "..", "a folder's own name");
    FUZZ_CHECK(name[0] != '.' && name[0] != '-', "a hidden or option-like name");
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        FUZZ_CHECK(c != '/' && c != '\\', "a separator in the name");
        FUZZ_CHECK(c >= 0x20 && c != 0x7F, "a control character in the name");
        if (c == 0xC2 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            FUZZ_CHECK(next < 0x80 || next > 0x9F, "a C1 control in the name");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    static const char* const kExtensions[] = {"", ".qeb", ".h", ".bmp", "_mask.bmp", " (2).qeb"};
    const std::string extension = kExtensions[data[0] % 6];
    const std::string derived(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string safe = SafeFileName(derived, extension);
    CheckOneName(safe);
    FUZZ_CHECK(safe.size() >= extension.size() &&
                   safe.compare(safe.size() - extension.size(), extension.size(), extension) == 0,
               "the extension is lost");
    // A name that needs no change is kept exactly.
    bool harmless = !derived.empty() && derived[0] != '.' && derived[0] != '-' &&
                    derived.size() + extension.size() <= kMaxFileNameBytes;
    for (const char ch : derived) {
        const auto c = static_cast<unsigned char>(ch);
        harmless = harmless && c >= 0x20 && c != 0x7F && c != '/' && c != '\\' && c != 0xC2;
    }
    if (harmless) {
        FUZZ_CHECK(safe == derived + extension, "a harmless name was changed");
    }

    for (const std::string& name :
         {StripNameFor(derived), MaskNameFor(derived), QebNameFor(derived), CHeaderNameFor(derived),
          ExtractedFileName(derived)}) {
        CheckOneName(name);
    }
    FUZZ_CHECK(ConverterNames::ProposeCFileName("/in/font.qeb", derived).rfind("/in/", 0) == 0 &&
                   ConverterNames::ProposeCFileName("/in/font.qeb", derived).find('/', 4) ==
                       std::string::npos,
               "the converter's header leaves the source's folder");

    ExportNameRequest request;
    request.VariableName = derived;
    request.GP32FileName = derived;
    request.Postprocessed = (data[0] & 0x40) != 0;
    request.Masked = (data[0] & 0x80) != 0;
    const ExportNames names = ProposeExportNames(request);
    for (const std::string* name : {&names.Qeb, &names.CHeader, &names.Bitmap, &names.Mask}) {
        if (!name->empty()) {
            CheckOneName(*name);
        }
    }

    ExtractedNames extracted;
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        const std::string name = extracted.Next(derived);
        CheckOneName(name);
        FUZZ_CHECK(seen.insert(name).second, "two extracted fonts share a file");
    }

    // Written under the name, the file lands in the folder and nowhere else.
    static const fs::path folder = [] {
        FuzzInput marker("");
        const fs::path path = fs::path(marker.Path()).concat("-names");
        fs::create_directories(path);
        return path;
    }();
    const std::string target = (folder / safe).string();
    {
        SafeFile file(target, "fuzz", SafeFile::Durability::Unsynced);
        file.Write(derived);
        file.Commit();
    }
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        FUZZ_CHECK(entry.path().filename().string() == safe, "the file landed under another name");
        ++entries;
    }
    FUZZ_CHECK(entries == 1, "the file did not land in the folder");
    FUZZ_CHECK(FuzzInput::Read(target) == derived, "the file holds other bytes");
    fs::remove(target);
    return 0;
}
