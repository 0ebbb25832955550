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

    // Opens a regular file. False when the path cannot be opened for reading, or names a
    // folder, a FIFO, a device or a socket (none of which holds a file's bytes, and a FIFO
    // would wait for a writer for ever); Errno() then tells why (NotRegular for the others).
    bool Open(const std::string& path);
    // Opens anything that can be read once from its start: a regular file, a pipe, a FIFO (which
    // waits for its writer, as any reader of one does) or a device. Only for text read in one
    // pass: Length, Seek and Rewind need a regular file.
    bool OpenStream(const std::string& path);
    // Reads the process's standard input, which stays open afterwards. Throws when it is
    // closed (or holds what can never be read, a folder) with a message that says so.
    void OpenStandardInput();
    // Called first thing in main: a closed standard input gets a folder in its place, so no file
    // the program opens later takes descriptor 0 and is read as "-".
    static void HoldClosedStandardInput();
    int Errno() const { return errno_; }

    // Length in bytes, taken from the open file; throws when it cannot be taken.
    int64_t Length() const;
    // Reads up to size bytes; fewer only at the end of the file.
    size_t Read(void* data, size_t size);
    void Rewind();
    // Goes to a position from the start; one past the end is allowed and reads nothing.
    // False when the system refuses the position.
    bool Seek(int64_t offset);

    const std::string& Path() const { return path_; }

    // Opens path read-only when it is a regular file: the descriptor, or -1 with err set (errno's
    // value, NotRegular for what is not a regular file). Never waits on a FIFO.
    static int OpenRegular(const std::string& path, int& err);

  private:
    bool Adopt(int fd, const char* mode);

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string source_;
    std::string path_;
    int errno_ = 0;
};
