/*
 * Reads the family name of the first face in a TrueType or OpenType file or collection, and
 * rebuilds that face as a single font file under another family name. Both public functions begin
 * with FirstDirectory, which proves that the table directory lies inside the bytes; each then
 * checks a table's own offset and length before copying it. Renaming copies the tables out, swaps
 * in a new name table, sorts by tag and writes directory and data afresh, with the whole-file
 * checksum patched in last. Input that fails the directory checks gives an empty optional, not an
 * exception.
 */
#include "output/SfntFace.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace {

// Big-endian, and without a bounds check: callers must have shown that at + count lies inside b.
uint32_t Get(const std::string& b, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | static_cast<unsigned char>(b[at + i]);
    }
    return value;
}

void Put(std::string& b, uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        b += static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

void PutAt(std::string& b, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<char>(value >> (8 * (3 - i)) & 0xFF);
    }
}

// Bytes missing from the last word count as zero, so a table sums the same before and after
// padding: 00 00 00 01 02 gives 1 + 0x02000000 = 0x02000001. The sum wraps at 32 bits, as the
// format expects.
uint32_t Checksum(const std::string& b, size_t at, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) {
            word = word << 8 | (i + k < length ? static_cast<unsigned char>(b[at + i + k]) : 0u);
        }
        sum += word;
    }
    return sum;
}

struct Table {
    uint32_t Tag;
    std::string Data;
};

// Packed in the byte order Get reads, so a tag compares directly with four file bytes, and numeric
// order is the byte order of the tags.
constexpr uint32_t Tag(const char (&t)[5]) {
    return static_cast<uint32_t>(static_cast<unsigned char>(t[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(t[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(t[2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(t[3]));
}

struct NameRecord {
    uint16_t Platform, Encoding, Language, Id;
    std::string Bytes;
};

// A 'name' table that names the face family, keeping its style names (ID 2) as they were.
std::string NameTable(const std::string& old, const std::string& family) {
    // Old records other than ID 2 are dropped, including a typographic family (ID 16), which
    // readers would prefer to the new ID 1. An empty old table simply leaves the six new records.
    std::vector<NameRecord> records;
    if (old.size() >= 6) {
        const size_t count = Get(old, 2, 2);
        const size_t strings = Get(old, 4, 2);
        for (size_t i = 0; i < count && 6 + 12 * (i + 1) <= old.size(); ++i) {
            const size_t at = 6 + 12 * i;
            NameRecord r{static_cast<uint16_t>(Get(old, at, 2)),
                         static_cast<uint16_t>(Get(old, at + 2, 2)),
                         static_cast<uint16_t>(Get(old, at + 4, 2)),
                         static_cast<uint16_t>(Get(old, at + 6, 2)), std::string()};
            const size_t length = Get(old, at + 8, 2);
            const size_t offset = strings + Get(old, at + 10, 2);
            if (r.Id == 2 && offset + length <= old.size() &&
                (r.Platform == 1 || r.Platform == 3)) {
                r.Bytes = old.substr(offset, length);
                records.push_back(r);
            }
        }
    }
    // Windows names are big-endian UTF-16; a zero high byte is enough only because the family is
    // ASCII.
    std::string utf16;
    for (const char c : family) {  // the family is ASCII
        utf16 += '\0';
        utf16 += c;
    }
    for (const uint16_t id : {1, 4, 6}) {
        records.push_back({1, 0, 0, id, family});
        records.push_back({3, 1, 0x409, id, utf16});
    }
    // The format wants name records ordered by platform, encoding, language and ID.
    std::sort(records.begin(), records.end(), [](const NameRecord& a, const NameRecord& b) {
        return std::tie(a.Platform, a.Encoding, a.Language, a.Id) <
               std::tie(b.Platform, b.Encoding, b.Language, b.Id);
    });
    std::string table;
    Put(table, 0, 2);
    Put(table, static_cast<uint32_t>(records.size()), 2);
    Put(table, static_cast<uint32_t>(6 + 12 * records.size()), 2);
    std::string strings;
    for (const NameRecord& r : records) {
        Put(table, r.Platform, 2);
        Put(table, r.Encoding, 2);
        Put(table, r.Language, 2);
        Put(table, r.Id, 2);
        Put(table, static_cast<uint32_t>(r.Bytes.size()), 2);
        // Offsets count from the start of the string area, so the size is taken before this
        // record's bytes are appended.
        Put(table, static_cast<uint32_t>(strings.size()), 2);
        strings += r.Bytes;
    }
    return table + strings;
}

// Where the first face's table directory starts, or nothing for bytes that are no font.
std::optional<size_t> FirstDirectory(const std::string& file) {
    if (file.size() < 12) {
        return std::nullopt;
    }
    size_t directory = 0;
    // A collection lists its face offsets from byte 12, so reading the first one takes 16 bytes.
    if (Get(file, 0, 4) == Tag("ttcf")) {
        if (file.size() < 16 || Get(file, 8, 4) == 0) {
            return std::nullopt;
        }
        directory = Get(file, 12, 4);
    }
    if (directory > file.size() - 12) {
        return std::nullopt;
    }
    const uint32_t version = Get(file, directory, 4);
    if (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true")) {
        return std::nullopt;
    }
    const size_t count = Get(file, directory + 4, 2);
    // Each entry takes 16 bytes after the 12-byte header: 10 tables need 172 bytes from the
    // directory's start.
    if (count == 0 || 16 * count > file.size() - directory - 12) {
        return std::nullopt;
    }
    return directory;
}

}  // namespace

namespace SfntFace {

std::optional<std::u16string> FirstFaceFamily(const std::string& file) {
    const auto directory = FirstDirectory(file);
    if (!directory) {
        return std::nullopt;
    }
    const size_t count = Get(file, *directory + 4, 2);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = *directory + 12 + 16 * i;
        const size_t offset = Get(file, at + 8, 4);
        const size_t length = Get(file, at + 12, 4);
        if (Get(file, at, 4) != Tag("name") || offset > file.size() ||
            length > file.size() - offset || length < 6) {
            continue;
        }
        const std::string name = file.substr(offset, length);
        const size_t records = Get(name, 2, 2);
        const size_t strings = Get(name, 4, 2);
        // Best first: typographic family before family, Windows before Macintosh.
        std::optional<std::u16string> best;
        int bestRank = 99;
        for (size_t r = 0; r < records && 6 + 12 * (r + 1) <= name.size(); ++r) {
            const size_t rec = 6 + 12 * r;
            const uint32_t platform = Get(name, rec, 2);
            const uint32_t id = Get(name, rec + 6, 2);
            const size_t textLength = Get(name, rec + 8, 2);
            const size_t textAt = strings + Get(name, rec + 10, 2);
            if ((id != 16 && id != 1) || (platform != 3 && platform != 1) || textAt > name.size() ||
                textLength > name.size() - textAt || textLength == 0) {
                continue;
            }
            // Ranks run from 0 (ID 16, Windows) through 1 (ID 16, Macintosh) and 2 (ID 1, Windows)
            // to 3 (ID 1, Macintosh). Among equal ranks the first record stays, whatever its
            // language.
            const int rank = (id == 16 ? 0 : 2) + (platform == 3 ? 0 : 1);
            if (rank >= bestRank) {
                continue;
            }
            std::u16string text;
            if (platform == 3) {
                // An odd last byte is ignored.
                for (size_t k = 0; k + 1 < textLength; k += 2) {
                    text += static_cast<char16_t>(Get(name, textAt + k, 2));
                }
            } else {
                for (size_t k = 0; k < textLength; ++k) {
                    text += static_cast<char16_t>(static_cast<unsigned char>(name[textAt + k]));
                }
            }
            best = text;
            bestRank = rank;
        }
        return best;
    }
    return std::nullopt;
}

std::optional<std::string> FirstFaceNamed(const std::string& file, const std::string& family) {
    const auto found = FirstDirectory(file);
    if (!found) {
        return std::nullopt;
    }
    const size_t directory = *found;
    const uint32_t version = Get(file, directory, 4);
    const size_t count = Get(file, directory + 4, 2);
    std::vector<Table> tables;
    std::string oldName;
    bool hasHead = false;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = directory + 12 + 16 * i;
        const uint32_t tag = Get(file, at, 4);
        const size_t offset = Get(file, at + 8, 4);
        const size_t length = Get(file, at + 12, 4);
        // One table out of bounds refuses the whole font here, whereas FirstFaceFamily only passes
        // over a name table like that.
        if (offset > file.size() || length > file.size() - offset) {
            return std::nullopt;
        }
        if (tag == Tag("name")) {
            oldName = file.substr(offset, length);
        } else if (tag != Tag("DSIG")) {  // a signature no longer matches
            tables.push_back({tag, file.substr(offset, length)});
            // The adjustment field fills bytes 8 to 11 of head, so a shorter table has no room for
            // it.
            hasHead = hasHead || (tag == Tag("head") && length >= 12);
        }
    }
    tables.push_back({Tag("name"), NameTable(oldName, family)});
    std::stable_sort(tables.begin(), tables.end(),
                     [](const Table& a, const Table& b) { return a.Tag < b.Tag; });

    std::string out;
    Put(out, version == Tag("OTTO") ? version : 0x00010000, 4);
    const auto n = static_cast<uint16_t>(tables.size());
    uint16_t power = 1;
    uint16_t log = 0;
    // Finds the largest power of two not above n, for the directory's search fields: 10 tables
    // give power 8 and log 3, written as 128, 3 and 32.
    while (power * 2 <= n) {
        power = static_cast<uint16_t>(power * 2);
        ++log;
    }
    Put(out, n, 2);
    Put(out, power * 16u, 2);
    Put(out, log, 2);
    Put(out, n * 16u - power * 16u, 2);
    size_t offset = 12 + 16 * tables.size();
    size_t headAt = 0;
    for (Table& t : tables) {
        if (t.Tag == Tag("head") && hasHead) {
            // Must be zero before the sums are taken, both head's own and the file's.
            PutAt(t.Data, 8, 0);  // checkSumAdjustment, set below
            headAt = offset;
        }
        Put(out, t.Tag, 4);
        Put(out, Checksum(t.Data, 0, t.Data.size()), 4);
        Put(out, static_cast<uint32_t>(offset), 4);
        Put(out, static_cast<uint32_t>(t.Data.size()), 4);
        // Rounds up to four bytes, 5 to 8, and must agree with the padding appended below.
        offset += (t.Data.size() + 3) / 4 * 4;
    }
    for (const Table& t : tables) {
        out += t.Data;
        out.append((4 - t.Data.size() % 4) % 4, '\0');
    }
    if (headAt != 0) {
        // With the field still zero, the difference makes the finished file sum to 0xB1B0AFBA
        // modulo 2^32. This works because head starts on a four-byte boundary, so the field is one
        // whole word of the sum.
        PutAt(out, headAt + 8, 0xB1B0AFBAu - Checksum(out, 0, out.size()));
    }
    return out;
}

}  // namespace SfntFace
