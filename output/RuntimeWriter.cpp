#include <memory>

#include "model/SafeFile.h"
#include "output/RuntimeFiles.h"

namespace {

// Lines end with CR LF, as in every text file the program writes.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n' && (out.empty() || out.back() != '\r')) {
            out += '\r';
        }
        out += c;
    }
    return out;
}

}  // namespace

std::vector<std::string> WriteRuntimeFiles(const std::string& folder) {
    std::vector<std::unique_ptr<SafeFile>> outputs;
    std::vector<std::string> paths;
    for (const RuntimeFile& file : RuntimeFiles()) {
        std::string path = folder;
        if (!path.empty() && path.back() != '/') {
            path += '/';
        }
        path += file.Name;
        // Made again at will from the program, like generated C: no need to wait for the disk.
        outputs.push_back(
            std::make_unique<SafeFile>(path, "WriteRuntimeFiles", SafeFile::Durability::Unsynced));
        outputs.back()->Write(WithCrLf(file.Bytes()));
        paths.push_back(path);
    }
    for (const auto& output : outputs) {
        output->Finish();
    }
    for (const auto& output : outputs) {
        output->Commit();
    }
    return paths;
}
