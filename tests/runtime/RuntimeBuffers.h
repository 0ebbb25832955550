#pragma once

#include <algorithm>
#include <string>
#include <vector>

// Bytes copied to an odd address, so the library's claim to read fonts and use work memory at
// any alignment is tested under -fsanitize=alignment; or, for its faster paths, to an address
// aligned for any type.
class OddBytes {
  public:
    explicit OddBytes(const std::string& bytes, bool odd = true)
        : buffer_(bytes.size() + 8, 0), at_(odd ? 1 : 0) {
        std::copy(bytes.begin(), bytes.end(), buffer_.begin() + static_cast<long>(at_));
    }
    unsigned char* Data() { return buffer_.data() + at_; }

  private:
    std::vector<unsigned char> buffer_;
    size_t at_;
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
