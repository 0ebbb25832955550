#pragma once

#include <string>
#include <vector>

// Bytes copied to an odd address, so the library's claim to read fonts and use work memory at
// any alignment is tested under -fsanitize=alignment.
class OddBytes {
  public:
    explicit OddBytes(const std::string& bytes) : buffer_(bytes.size() + 8, '\0') {
        buffer_.replace(1, bytes.size(), bytes);
    }
    unsigned char* Data() { return reinterpret_cast<unsigned char*>(&buffer_[1]); }

  private:
    std::string buffer_;
};

// The file as the C generator's array holds it: four bytes to a word, the first the least
// significant, the last word padded with zero bytes; whatever the size of unsigned long.
inline std::vector<unsigned long> WordsOf(const std::string& bytes) {
    std::vector<unsigned long> words((bytes.size() + 3) / 4, 0);
    for (size_t i = 0; i < bytes.size(); ++i) {
        words[i / 4] |= static_cast<unsigned long>(static_cast<unsigned char>(bytes[i]))
                        << (8 * (i % 4));
    }
    return words;
}
