#pragma once

#include <filesystem>
#include <string>

// A tiny tmpfs mounted on a fresh folder for a scope, so writes meet a really full file system.
// Mounting needs root and a system that allows it; Mounted() says whether it worked, and tests
// skip what needs it otherwise.
class SmallDisk {
  public:
    SmallDisk(const std::filesystem::path& mountPoint, const std::string& size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Writes a file that takes every free byte left, so the next write fails with ENOSPC.
    void FillUp(const std::string& fillerName) const;

  private:
    std::filesystem::path path_;
    bool mounted_ = false;
};
