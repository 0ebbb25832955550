/*
 * Searches byte strings and files for embedded QEB fonts and checks the name, offset and size of
 * each one listed. Header builds fonts with chosen defects, and Cases pairs byte strings with the
 * rows expected from them. The same table runs through the in-memory scan and through the file
 * scan at many block sizes, so both must agree. Further tests cover signature positions, each
 * available filter, progress with early stopping, and paths that cannot be scanned.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "output/FontScanner.h"
#include "support/TempDir.h"

namespace {

// A QEB header built byte by byte at its offsets, independent of any writer.
struct Header {
    std::string name = "Arial";
    uint8_t points = 12;
    uint8_t version = 1;
    // Two bits change the layout here: bit 0 clear adds 512 bytes before the pixels, and bit 5 set
    // adds a second table of two bytes per character.
    uint16_t flags = 0x0023;
    uint8_t count = 95;
    int32_t fileSize = 0;   // 0: the length of the font built by Font()
    int32_t dataDelta = 0;  // added to the correct data offset to spoil it

    // The defaults give 76 + 190 + 190 = 456. Font() takes its length from this result too, so a
    // dataDelta of 2 spoils only the offset field while the size field still matches the bytes.
    int32_t DataOffset() const {
        int32_t expected = 76 + 2 * count;
        if ((flags & 0x0001) == 0) {
            expected += 512;
        }
        if ((flags & 0x0020) != 0) {
            expected += 2 * count;
        }
        return expected + dataDelta;
    }

    // Bytes not set here stay zero, including byte 3, which belongs to the signature. The name
    // field runs from 8 to 39, so a name may have at most 32 characters before it runs into the
    // size field at 40.
    std::string Bytes(int32_t size) const {
        std::string h(76, '\0');
        h.replace(0, 3, "QEB");
        h[4] = static_cast<char>(version);
        h[5] = static_cast<char>(flags & 0xFF);
        h[6] = static_cast<char>(flags >> 8);
        h[7] = static_cast<char>(points);
        h.replace(8, name.size(), name);
        PutLong(h, 40, size);
        PutLong(h, 44, DataOffset());
        h[73] = static_cast<char>(count);
        return h;
    }

    // Header and a body of 'x' bytes up to the data offset plus 16 bytes of pixels.
    std::string Font() const {
        const int32_t length = DataOffset() + 16;
        // Zero stands for "use the real length", so a size field of 0 cannot be made this way. Any
        // other value goes into the field only and leaves the number of bytes built unchanged.
        std::string font = Bytes(fileSize != 0 ? fileSize : length);
        font.resize(static_cast<size_t>(length), 'x');
        return font;
    }

    static void PutLong(std::string& s, size_t at, int32_t v) {
        // Little-endian, low byte first: 472 is stored as D8 01 00 00. The unsigned cast gives
        // negative sizes such as -7 a well-defined bit pattern to shift.
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            s[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
        }
    }
};

std::string Named(std::string name) {
    Header h;
    h.name = std::move(name);
    return h.Font();
}

struct Row {
    std::string text;
    int64_t offset;
    int32_t size;
};

struct ScanCase {
    const char* what;
    std::string bytes;
    std::vector<Row> rows;
};

// 456 bytes up to the pixels plus 16 of pixels make 472. The name has a fixed field, so fonts with
// other names but the default count and flags have this length as well.
const int32_t Len = static_cast<int32_t>(Header().Font().size());

std::vector<ScanCase> Cases() {
    const std::string font = Header().Font();
    Header v2;
    v2.version = 2;
    Header badOffset;
    badOffset.dataDelta = 2;
    std::string lacksZero = font;
    lacksZero[3] = ' ';
    // The outer size field claims 944 bytes, its own 472 and the inner font's 472. Both must be
    // listed, so the scan may not jump over the contents of a font it has accepted.
    Header inner;
    inner.name = "Inner";
    inner.points = 8;
    const std::string innerFont = inner.Font();
    Header outer;
    outer.name = "Outer";
    outer.fileSize = Len + static_cast<int32_t>(innerFont.size());
    Header plain;  // bit 0 clear: the data offset includes 512 bytes of palette
    plain.flags = 0x0000;
    plain.count = 3;
    // The size field decides whether the font is there: at least a header, ending in the file.
    const auto sized = [](int32_t size) {
        Header h;
        h.fileSize = size;
        return h.Font();
    };
    Header big;
    // Read as a signed byte, 200 points would come out as -56.
    big.points = 200;
    // Fills the name field completely, so reading must stop at its width, without a terminator,
    // before the size field.
    const std::string long32(32, 'N');
    Header cut;
    // 76 bytes that claim 5000, so the header is whole but the font would end far past the file.
    const std::string headerOnly = cut.Bytes(5000);

    return {
        {"empty file", "", {}},
        {"no signature", "Quite a QE and a QEB but no font at all.", {}},
        {"the file is a font", font, {{"Arial 12", 0, Len}}},
        {"two fonts back to back",
         font + Named("Courier"),
         {{"Arial 12", 0, Len}, {"Courier 12", Len, Len}}},
        {"version 2 refused, the next font found", v2.Font() + font, {{"Arial 12", Len, Len}}},
        {"wrong data offset refused", "ab" + badOffset.Font(), {}},
        {"signature without its zero byte", lacksZero, {}},
        {"zero bytes inside the name", Named(std::string("Ar\0\0ial", 7)), {{"Arial 12", 0, Len}}},
        {"32-character name without terminator", Named(long32), {{long32 + " 12", 0, Len}}},
        {"Windows-1252 bytes kept", Named("Caf\xE9"), {{"Caf\xE9 12", 0, Len}}},
        {"font after an extra Q", "Q" + font, {{"Arial 12", 1, Len}}},
        {"font after QQ", "QQ" + font, {{"Arial 12", 2, Len}}},
        {"font after QE", "QE" + font, {{"Arial 12", 2, Len}}},
        {"font after QEB", "QEB" + font, {{"Arial 12", 3, Len}}},
        {"font inside an accepted font",
         outer.Font() + innerFont,
         {{"Outer 12", 0, outer.fileSize},
          {"Inner 8", Len, static_cast<int32_t>(innerFont.size())}}},
        {"flag bit 0 clear adds 512", plain.Font(), {{"Arial 12", 0, 76 + 6 + 512 + 16}}},
        {"negative size field refused", sized(-7), {}},
        {"size of 75 refused", sized(75), {}},
        {"size of a header alone listed", sized(76), {{"Arial 12", 0, 76}}},
        {"size ending at the file's end listed", "ab" + sized(Len), {{"Arial 12", 2, Len}}},
        {"size one past the file's end refused", sized(Len + 1), {}},
        {"largest size field refused", sized(INT32_MAX), {}},
        {"five headers claiming 2 GiB refused",
         sized(INT32_MAX) + sized(INT32_MAX) + sized(INT32_MAX) + sized(INT32_MAX) +
             sized(INT32_MAX),
         {}},
        {"size byte read unsigned", big.Font(), {{"Arial 200", 0, Len}}},
        {"header alone at the end, size past it", "zz" + headerOnly, {}},
        {"header cut short at the end", "zz" + headerOnly.substr(0, 75), {}},
        {"bare signature at the end", std::string("..QEB\0", 6), {}},
    };
}

void ExpectRows(const std::vector<FoundFont>& got, const std::vector<Row>& want,
                const std::string& where) {
    // The assertion leaves only this helper, before any index can pass the end of got; the calling
    // test goes on with its next case.
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].Text, want[i].text) << where << " row " << i;
        EXPECT_EQ(got[i].Offset, want[i].offset) << where << " row " << i;
        EXPECT_EQ(got[i].Size, want[i].size) << where << " row " << i;
    }
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FontScanner, ListsEveryValidFontInMemory) {
    for (const auto& c : Cases()) {
        ExpectRows(
            ScanBytesForQebFonts(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
            c.rows, c.what);
    }
}

// Small blocks put signatures and headers across every kind of block boundary.
TEST(FontScanner, FileScanAgreesForEveryBlockSize) {
    TempDir dir;
    const std::string path = dir.File("scanned.fxe");
    for (const auto& c : Cases()) {
        WriteFile(path, c.bytes);
        // The sizes lie around the 4-byte signature and the 76-byte header, and 151 is one less
        // than two headers. With 1 << 20 each of these files fits in a single block.
        for (size_t block : {1, 2, 3, 4, 5, 75, 76, 77, 151, 1 << 20}) {
            std::vector<FoundFont> found;
            ScanOptions options;
            options.BlockSize = block;
            EXPECT_TRUE(ScanForQebFonts(path, found, options));
            ExpectRows(found, c.rows, std::string(c.what) + ", block " + std::to_string(block));
        }
    }
}

// The Q bytes in front are false starts that run right up to the real signature. With blocks of 64
// and pads from 0 to 79, the signature falls on every position of a block, including those where
// it is split between two.
TEST(FontScanner, EveryBoundaryPositionOfASignature) {
    TempDir dir;
    const std::string path = dir.File("scanned.gxb");
    const std::string font = Header().Font();
    for (size_t pad = 0; pad < 80; ++pad) {
        WriteFile(path, std::string(pad, 'Q') + font + std::string(pad, 'E'));
        ScanOptions options;
        options.BlockSize = 64;
        std::vector<FoundFont> found;
        ScanForQebFonts(path, found, options);
        ExpectRows(found, {{"Arial 12", static_cast<int64_t>(pad), Len}},
                   "pad " + std::to_string(pad));
    }
}

// The fast filters pass over whole strides of 64 bytes; a signature at any place of a stride,
// the last one too, must stop each of them, on every filter this processor runs.
TEST(FontScanner, EveryFilterFindsASignatureAtEveryPlaceOfAStride) {
    const std::string font = Header().Font();
    for (const ScanFilter filter : ScanFiltersHere()) {
        // 1024 is 16 whole strides, so place 0 starts a stride and place 63 puts the Q on its last
        // byte with the rest in the next. 130 places cover two strides and two bytes more.
        for (size_t place = 0; place < 130; ++place) {
            const size_t at = 1024 + place;
            std::string bytes = std::string(at, 'x') + font + std::string(1024, 'x');
            const auto found = ScanBytesForQebFonts(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                    bytes.size(), filter);
            ExpectRows(found, {{"Arial 12", static_cast<int64_t>(at), Len}},
                       "filter " + std::to_string(static_cast<int>(filter)) + ", place " +
                           std::to_string(place));
        }
    }
}

TEST(FontScanner, ProgressReportsBlocksAndCanStop) {
    TempDir dir;
    const std::string path = dir.File("big.fxe");
    const std::string font = Header().Font();
    WriteFile(path, font + std::string(1000, '.') + font);
    const uint64_t total = font.size() * 2 + 1000;

    std::vector<uint64_t> seen;
    ScanOptions options;
    // Smaller than a font of 472 bytes, so both fonts span several blocks and are still listed
    // once each.
    options.BlockSize = 100;
    options.Progress = [&](uint64_t done, uint64_t all) {
        EXPECT_EQ(all, total);
        seen.push_back(done);
        return true;
    };
    std::vector<FoundFont> found;
    EXPECT_TRUE(ScanForQebFonts(path, found, options));
    EXPECT_EQ(found.size(), 2u);
    ASSERT_FALSE(seen.empty());
    // Progress may not go backwards, and its last report must equal the file length, 472 + 1000 +
    // 472 = 1944.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), total);

    // Stopping after the first block leaves the fonts found so far.
    options.BlockSize = 500;
    // The first block of 500 bytes holds the whole first font, while the second starts at 1472.
    // The callback's false must end the scan before that font and become the scan's own result.
    options.Progress = [](uint64_t, uint64_t) { return false; };
    found.clear();
    EXPECT_FALSE(ScanForQebFonts(path, found, options));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Offset, 0);
}

// Besides the error number, the description must contain the path, so a message shown to the user
// tells which file failed.
TEST(FontScanner, UnreadableFilesThrow) {
    TempDir dir;
    // A FIFO would wait for a writer for ever, and neither it nor a device can be read again.
    const std::string fifo = dir.File("pipe.fxe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct {
        std::string path;
        int32_t number;
    } cases[] = {
        {dir.File("missing.fxe"), ErrorNumber::FileNotFound},
        {dir.File("no/such/folder.fxe"), ErrorNumber::PathNotFound},
        {dir.Path().string(), ErrorNumber::PathFileAccess},  // a folder opens but cannot be read
        {fifo, ErrorNumber::PathFileAccess},
        {"/dev/null", ErrorNumber::PathFileAccess},
    };
    for (const auto& c : cases) {
        try {
            ScanForQebFonts(c.path);
            ADD_FAILURE() << c.path << " scanned";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number, c.number) << c.path;
            EXPECT_NE(e.Description.find(c.path), std::string::npos) << e.Description;
        }
    }
}

}  // namespace
