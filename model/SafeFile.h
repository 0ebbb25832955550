#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A binary file written beside its target under a temporary name and renamed over the target
// only by Commit(), so a failure never leaves a half-written file, nor loses the old one.
// Without Commit() the temporary file is removed. Failures throw AppError.
class SafeFile {
  public:
    // Creates the temporary file in the target's folder; throws when it cannot be created.
    SafeFile(std::string target, std::string source);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    void Write(const void* data, size_t size);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
    void WriteByte(uint8_t value) { Write(&value, 1); }
    void WriteInt16(int16_t value);
    void WriteInt32(int32_t value);
    void WriteFloat(float value);

    // Position for positioned writes (a header completed at the end, say).
    int64_t Tell();
    void Seek(int64_t position);

    // Flushes and closes the temporary file; nothing can be written afterwards. Files that must
    // be replaced together are all finished before the first is committed, so a full disk
    // stops them all while every old file is still in place.
    void Finish();
    // Finishes the file and renames it over the target.
    void Commit();

    const std::string& Target() const { return target_; }
    const std::string& TempPath() const { return temp_; }

  private:
    [[noreturn]] void Fail(int err);

    std::string target_;
    std::string source_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};
