#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// The readers under test take paths, so each input is written to a file of this process's own,
// removed when the fuzzer exits.
class FuzzInput {
  public:
    explicit FuzzInput(const std::string& extension) {
        std::random_device random;
        path_ = (std::filesystem::temp_directory_path() /
                 ("glyphwright-fuzz-" + std::to_string(random()) + extension))
                    .string();
    }
    ~FuzzInput() { std::remove(path_.c_str()); }
    FuzzInput(const FuzzInput&) = delete;
    FuzzInput& operator=(const FuzzInput&) = delete;

    const std::string& Write(const uint8_t* data, size_t size) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path_.c_str());
            std::abort();
        }
        return path_;
    }

    const std::string& Path() const { return path_; }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::string path_;
};

// Stops the run with a message a reader of the log can act on.
#define FUZZ_CHECK(condition, message)                                                         \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, message, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
