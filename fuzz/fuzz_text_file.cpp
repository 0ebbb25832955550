// Any file read as text gives characters of Unicode and never more than it has bytes; without a
// byte-order mark it is either its UTF-8 reading, when it is valid UTF-8 (all of it, for a file
// shorter than the 1 MiB that decides), or its bytes in the code page. The character set collector
// and the fit check take whatever it gives.
#include <string>

#include "FuzzInput.h"
#include "output/CharsetImport.h"
#include "output/FitCheck.h"
#include "output/TextFileReader.h"

namespace {

std::u32string ReadAll(const std::string& path, const CodePage& page, TextEncoding choice,
                       TextEncoding* decided = nullptr) {
    TextFileReader reader(page, choice);
    FUZZ_CHECK(reader.Open(path), "a written file cannot be opened");
    std::u32string text;
    char32_t chunk[37];  // an odd size, so pieces end anywhere
    // Inputs are shorter than the 1 MiB that decides, so no reading may fail.
    while (const size_t n = reader.Read(chunk, sizeof chunk / sizeof chunk[0])) {
        text.append(chunk, n);
    }
    if (decided != nullptr) {
        *decided = reader.Encoding();
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzInput input(".txt");
    static const CodePage page = CodePage::Latin1(1252);
    const std::string& path = input.Write(data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    for (const TextEncoding choice :
         {TextEncoding::Utf8, TextEncoding::Utf16, TextEncoding::CodePage}) {
        const std::u32string text = ReadAll(path, page, choice);
        FUZZ_CHECK(text.size() <= size, "more characters than bytes");
        for (const char32_t c : text) {
            FUZZ_CHECK(c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF), "not a character");
        }
    }
    const bool mark = (size >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) ||
                      (size >= 2 && (bytes.compare(0, 2, "\xFF\xFE") == 0 ||
                                     bytes.compare(0, 2, "\xFE\xFF") == 0));
    TextEncoding detected = TextEncoding::Detect;
    const std::u32string text = ReadAll(path, page, TextEncoding::Detect, &detected);
    if (!mark) {
        const std::u32string expected = detected == TextEncoding::Utf8
                                            ? ReadAll(path, page, TextEncoding::Utf8)
                                            : page.Decode(bytes);
        FUZZ_CHECK(text == expected, "the rule read the file otherwise");
        FUZZ_CHECK(detected != TextEncoding::Utf8 || text.find(U'\uFFFD') == std::u32string::npos ||
                       bytes.find("\xEF\xBF\xBD") != std::string::npos,
                   "a file read as UTF-8 had bytes that are not UTF-8");
    }

    CharsetImport::Collector collector(page);
    CharsetImport::CollectFiles(collector, {path}, page, TextEncoding::Detect);
    const auto addition = CharsetImport::Add(std::string(), collector.Bytes());
    FUZZ_CHECK(addition.Fits, "a page's characters do not fit a set");

    QebFont font;
    font.Chars = "ab";
    font.Widths = {3, 4};
    font.CharSeparation = 1;
    font.DefaultWidth = 2;
    font.DefaultHeight = 5;
    FitChecker checker(font, page, FitOptions{10, 20, size % 2 == 0}, [](const FitIssue& issue) {
        FUZZ_CHECK(issue.Line >= 1 && issue.Column >= 1, "a position before the start");
    });
    TextFileReader reader(page);
    FUZZ_CHECK(reader.Open(path), "a written file cannot be opened");
    checker.CheckFile(reader);
    return 0;
}
