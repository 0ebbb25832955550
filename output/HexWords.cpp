#include "output/HexWords.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/ProgressScope.h"
#include "model/SafeFile.h"
#include "model/Version.h"

namespace Project {
namespace {

constexpr size_t WordsPerLine = 10;
constexpr size_t BytesPerLine = WordsPerLine * 4;
// Enough whole lines per block that the file system sees large reads and writes, small enough
// that memory stays flat however large the source is.
constexpr size_t LinesPerBlock = 4096;
constexpr size_t InputBlock = LinesPerBlock * BytesPerLine;
// ",\r\n" + "  " + ten words of ten characters with nine ", " between them.
constexpr size_t MaxLineText = 3 + 2 + WordsPerLine * 10 + (WordsPerLine - 1) * 2;

struct HexPairs {
    char text[512];
    constexpr HexPairs() : text() {
        const char digits[] = "0123456789ABCDEF";
        for (int i = 0; i < 256; ++i) {
            text[2 * i] = digits[i >> 4];
            text[2 * i + 1] = digits[i & 0x0F];
        }
    }
};
constexpr HexPairs Hex;

// "0x" and the word whose least significant byte is bytes[0], most significant digit first.
inline char* PutWord(char* out, const unsigned char* bytes) {
    out[0] = '0';
    out[1] = 'x';
    std::memcpy(out + 2, Hex.text + 2 * bytes[3], 2);
    std::memcpy(out + 4, Hex.text + 2 * bytes[2], 2);
    std::memcpy(out + 6, Hex.text + 2 * bytes[1], 2);
    std::memcpy(out + 8, Hex.text + 2 * bytes[0], 2);
    return out + 10;
}

// Writes one line of count words (the last possibly short of bytes, completed with zeros).
char* PutLine(char* out, const unsigned char* bytes, size_t size, bool first) {
    if (!first) {
        std::memcpy(out, ",\r\n", 3);
        out += 3;
    }
    out[0] = ' ';
    out[1] = ' ';
    out += 2;
    size_t done = 0;
    for (; done + 4 <= size; done += 4) {
        if (done != 0) {
            out[0] = ',';
            out[1] = ' ';
            out += 2;
        }
        out = PutWord(out, bytes + done);
    }
    if (done < size) {
        unsigned char last[4] = {0, 0, 0, 0};
        std::memcpy(last, bytes + done, size - done);
        if (done != 0) {
            out[0] = ',';
            out[1] = ' ';
            out += 2;
        }
        out = PutWord(out, last);
    }
    return out;
}

}  // namespace

void WriteHexWords(InputFile& source, int64_t length, SafeFile& output, Progress& bar) {
    // Whole lines from the length known now; a source that changes meanwhile only leaves the
    // bar short or full early.
    const int64_t expectedLines =
        (std::max<int64_t>(length, 0) + BytesPerLine - 1) / static_cast<int64_t>(BytesPerLine);
    ProgressScope scope(&bar, expectedLines);

    std::vector<unsigned char> input(InputBlock);
    std::vector<char> text(LinesPerBlock * MaxLineText + 2);
    int64_t lines = 0;
    for (;;) {
        const size_t got = source.Read(input.data(), input.size());
        char* out = text.data();
        for (size_t at = 0; at < got; at += BytesPerLine) {
            out = PutLine(out, input.data() + at, std::min(BytesPerLine, got - at), lines == 0);
            ++lines;
        }
        if (got < input.size()) {
            // An empty source still gets its line of two spaces.
            if (lines == 0) {
                std::memcpy(out, "  ", 2);
                out += 2;
            }
            std::memcpy(out, "\r\n", 2);
            out += 2;
            output.Write(text.data(), static_cast<size_t>(out - text.data()));
            break;
        }
        output.Write(text.data(), static_cast<size_t>(out - text.data()));
        scope.Reached(std::min(lines, expectedLines));
    }
    scope.Reached(std::min(lines, expectedLines));
}

void ReportFileProblem(const std::string& message, Feedback& feedback, WaitCursor& wait) {
    wait.Restore();
    feedback.Error(Version::AppTitle(), message);
}

}  // namespace Project
