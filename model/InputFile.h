#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// The one way the program reads a file it did not write itself: binary, from its start, closed
// on every way out. Reads fill the whole buffer unless the file ends first; read failures throw
// AppError, raised in the name of the operation given at construction.
class InputFile {
  public:
    explicit InputFile(std::string source = "InputFile") : source_(std::move(source)) {}

    // False when the path cannot be opened for reading or is a folder; Errno() then tells why.
    bool Open(const std::string& path);
    int Errno() const { return errno_; }

    // Length in bytes, taken from the file system; throws when it cannot be taken.
    int64_t Length() const;
    // Reads up to size bytes; fewer only at the end of the file.
    size_t Read(void* data, size_t size);
    void Rewind();
    // Goes to a position from the start; one past the end is allowed and reads nothing.
    // False when the system refuses the position.
    bool Seek(int64_t offset);

    const std::string& Path() const { return path_; }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string source_;
    std::string path_;
    int errno_ = 0;
};
