#include "support/SmallDisk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

SmallDisk::SmallDisk(const std::filesystem::path& mountPoint, const std::string& size)
    : path_(mountPoint) {
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    const std::string options = "size=" + size;
    mounted_ = geteuid() == 0 && mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        // Detached, so a file a failed test left open cannot keep the mount busy.
        umount2(path_.c_str(), MNT_DETACH);
    }
}

void SmallDisk::FillUp(const std::string& fillerName) const {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen((path_ / fillerName).c_str(), "wb"));
    if (!file) {
        return;
    }
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    const std::vector<char> block(4096, 'f');
    // Whole blocks first, then single bytes for the last partial page.
    while (std::fwrite(block.data(), 1, block.size(), file.get()) == block.size()) {
    }
    std::clearerr(file.get());
    while (std::fwrite(block.data(), 1, 1, file.get()) == 1) {
    }
}
