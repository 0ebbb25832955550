/*
 * Reads a font file whole and gives either the family name stored in it or a private name under
 * which it is drawn. Family only parses the bytes; DrawnFamily hashes them, has the face renamed
 * and registers it with Qt. Both read the file again on each call, so the private name follows the
 * contents, not the path.
 */
#include "platform/FontFiles.h"

#include <QFontDatabase>
#include <QStringList>
#include <cerrno>
#include <cstdint>

#include "model/AppError.h"
#include "model/InputFile.h"
#include "output/SfntFace.h"

namespace {

constexpr const char* kSource = "FontFile";
// Larger than any font a bitmap font is made from (a full CJK face is some 20 MB).
constexpr int64_t kMaxBytes = 256 * 1024 * 1024;

AppError NotAFont(const std::string& path) {
    return AppError(ErrorNumber::InvalidArgument, kSource,
                    "File " + path + " is not a TrueType or OpenType font.");
}

std::string ReadFont(const std::string& path) {
    InputFile file(kSource);
    if (!file.Open(path)) {
        throw AppError::FromErrno(file.Errno(), kSource, path);
    }
    const int64_t length = file.Length();
    if (length > kMaxBytes) {
        throw NotAFont(path);
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    // Cut to the count Read returns, so zeros left from the allocation are not parsed or hashed as
    // font data.
    bytes.resize(file.Read(&bytes[0], bytes.size()));
    return bytes;
}

// 64-bit FNV-1a: the same bytes give the same name in every process.
uint64_t Fingerprint(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (const char c : bytes) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed and
        // give another hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

namespace FontFiles {

QString Family(const std::string& path) {
    const auto family = SfntFace::FirstFaceFamily(ReadFont(path));
    if (!family || family->empty()) {
        throw NotAFont(path);
    }
    return QString::fromStdU16String(*family);
}

QString DrawnFamily(const std::string& path) {
    const std::string bytes = ReadFont(path);
    const QString name =
        QStringLiteral("Glyphwright file ") +
        QString::number(Fingerprint(bytes), 16).rightJustified(16, QLatin1Char('0')).toUpper();
    // The name is made from the contents, so finding it means these bytes were registered earlier
    // in this process.
    if (QFontDatabase::families().contains(name)) {
        return name;
    }
    const auto face = SfntFace::FirstFaceNamed(bytes, name.toStdString());
    // A negative id means Qt could not load the data. The QByteArray holds its own copy, so the
    // font does not depend on face after the return.
    if (!face || QFontDatabase::addApplicationFontFromData(
                     QByteArray(face->data(), static_cast<qsizetype>(face->size()))) < 0) {
        throw NotAFont(path);
    }
    return name;
}

}  // namespace FontFiles
