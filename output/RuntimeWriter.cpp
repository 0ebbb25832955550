#include <memory>

#include "model/SafeFile.h"
#include "output/RuntimeFiles.h"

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
        // As they stand in the repository, with LF line ends: C tool chains take either, and a
        // copy kept under version control beside the program's sources stays unchanged.
        outputs.back()->Write(file.Bytes());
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
