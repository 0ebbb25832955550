#include "output/CSourceGenerator.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/Paths.h"
#include "model/ReplaceRule.h"
#include "model/SafeFile.h"
#include "model/Version.h"
#include "output/CText.h"
#include "output/HexWords.h"
#include "output/NumberFormat.h"
#include "output/Project.h"
#include "output/QebFormat.h"

namespace Project {
namespace {

constexpr const char* Source = "Project.ConvertToC";
constexpr const char* Crlf = "\r\n";

std::string VersionText() {
    return Version::Title() + " by Tarvune";
}

// The output file, or nothing when it cannot be created or may not be replaced (a folder, a
// write-protected file, the source it is made from). The C source of a split conversion must
// not be the header itself, or one would replace the other and the array be lost. Generated C
// is made again from its source at will, so it is not forced to the disk first.
std::unique_ptr<SafeFile> CreateOutput(const std::string& path,
                                       const std::vector<std::string>& inputs) {
    if (CheckReplace(path, inputs) != ReplaceProblem::None) {
        return nullptr;
    }
    try {
        return std::make_unique<SafeFile>(path, Source, SafeFile::Durability::Unsynced);
    } catch (const AppError&) {
        return nullptr;
    }
}

std::string QebCommentBlock(const QebHeader& h, const std::string& source, int64_t length) {
    std::string mask = "no mask";
    if (h.Has(QebFlag::Mask)) {
        // Wide arithmetic: a damaged header still gets its comment, not an overflow.
        const int64_t width = int64_t{h.BitmapWidth} + int64_t{h.MaskWidthInc} * h.CharCount;
        mask = std::to_string(width) + "x" + std::to_string(h.BitmapHeight + h.MaskHeightInc);
    }
    std::string text;
    text += std::string("//") + Crlf;
    text += "// GP32 C source file for font " + CText::CommentText(h.NameWithoutZeros(), false) +
            " " + std::to_string(h.FontSize) + Crlf;
    text += "// Generated from QEB font file " +
            CText::CommentText(Global::GetFileName(source), true) + Crlf;
    text += "// File size      : " + NumberFormat::Grouped(length) + " bytes" + Crlf;
    text += "// Bitmap size    : " + std::to_string(h.BitmapWidth) + "x" +
            std::to_string(h.BitmapHeight) + Crlf;
    text += "// Mask size      : " + mask + Crlf;
    text += std::string("// Color depth    : ") + (h.Has(QebFlag::Color16) ? "16" : "8") + " bpp" +
            Crlf;
    text += std::string("//") + Crlf;
    text += "// Generator      : " + VersionText() + Crlf;
    text += std::string("//") + Crlf;
    text += std::string(Crlf) + Crlf;
    return text;
}

std::string RawCommentBlock(const std::string& source, int64_t length) {
    std::string text;
    text += std::string("//") + Crlf;
    text += "// GP32 C source file for file " +
            CText::CommentText(Global::GetFileName(source), true) + Crlf;
    text += "// File size: " + NumberFormat::Grouped(length) + " bytes" + Crlf;
    text += "// Converter: " + VersionText() + Crlf;
    text += std::string("//") + Crlf;
    text += std::string(Crlf) + Crlf;
    return text;
}

// What differs between the two kinds of conversion.
struct Layout {
    std::string Comment;     // written to the header and to the C source
    std::string AfterGuard;  // header text after the guard (the character-set comment)
    std::string ArrayName;   // already a valid identifier
    bool Const = false;      // the array is const, so it goes to read-only data
};

// Writes the header, and the C source when there is one, and commits them together (with the
// finished companion, the file they are made from, when there is one).
void WriteFiles(const Layout& layout, const std::string& headerPath, SafeFile& header,
                SafeFile* cSource, InputFile& source, int64_t length, Progress& bar,
                SafeFile* companion = nullptr) {
    const std::string guard = CText::GuardMacro(Global::GetFileTitle(headerPath));
    header.Write(layout.Comment);
    if (cSource != nullptr) {
        cSource->Write(layout.Comment);
    }
    header.Write("#ifndef " + guard + Crlf + "#define " + guard + Crlf + Crlf + layout.AfterGuard);
    const std::string type = layout.Const ? "const unsigned long " : "unsigned long ";
    if (cSource != nullptr) {
        header.Write("extern " + type + layout.ArrayName + "[];" + Crlf);
    }
    SafeFile& array = cSource != nullptr ? *cSource : header;
    array.Write(type + layout.ArrayName + "[] = {" + Crlf);
    WriteHexWords(source, length, array, bar);
    array.Write(std::string("};") + Crlf);
    header.Write(std::string(Crlf) + "#endif /*" + guard + "*/" + Crlf);
    // Both files are complete on disk before either replaces its old version.
    if (cSource != nullptr) {
        cSource->Finish();
    }
    header.Finish();
    if (companion != nullptr) {
        companion->Commit();
    }
    if (cSource != nullptr) {
        cSource->Commit();
    }
    header.Commit();
}

void ReportFailure(const AppError& error, Feedback& feedback, WaitCursor& wait) {
    wait.Restore();
    feedback.Error(feedback.ActiveCaption(), error.Message());
}

bool ReportSuccess(Feedback& feedback, WaitCursor& wait) {
    wait.Restore();
    feedback.Information(feedback.ActiveCaption(), "C file(s) generated correctly.");
    return true;
}

}  // namespace

std::string CSourcePath(const std::string& headerPath) {
    return Global::GetFolder(headerPath) + Global::GetFileTitle(headerPath) + ".c";
}

bool IsQebFile(const std::string& path, Feedback& feedback) {
    try {
        InputFile file;
        if (!file.Open(path)) {
            throw AppError::FromErrno(file.Errno(), "Project.IsQebFile", path);
        }
        std::string header(Qeb::HeaderSize, '\0');
        if (file.Read(&header[0], Qeb::HeaderSize) < Qeb::HeaderSize) {
            return false;
        }
        return IsValidQebHeader(header);
    } catch (const AppError& error) {
        feedback.Error(feedback.ActiveCaption(), error.Message());
        return false;
    }
}

namespace {

// The header, and the C source when split, each reported by name when it cannot be created.
bool CreateOutputs(const std::string& source, const std::string& headerPath,
                   const std::string& cPath, bool split, std::unique_ptr<SafeFile>& h,
                   std::unique_ptr<SafeFile>& c, Feedback& feedback, WaitCursor& wait) {
    h = CreateOutput(headerPath, {source});
    if (!h) {
        ReportFileProblem("Can't create .H file " + headerPath, feedback, wait);
        return false;
    }
    if (split) {
        if (SameFile(cPath, headerPath)) {
            ReportFileProblem("Can't create .C file " + cPath, feedback, wait);
            return false;
        }
        c = CreateOutput(cPath, {source});
        if (!c) {
            ReportFileProblem("Can't create .C file " + cPath, feedback, wait);
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// C for the QEB font read from readPath, shown (in the comment, and to the replace rule) as
// source; committed together with companion when there is one.
bool ConvertQeb(const std::string& readPath, const std::string& source,
                const std::string& headerPath, const std::string& variableName, bool split,
                bool constArray, Progress& bar, Feedback& feedback, SafeFile* companion) {
    const std::string cPath = CSourcePath(headerPath);
    WaitCursor wait(feedback);
    try {
        InputFile input;
        if (!input.Open(readPath)) {
            ReportFileProblem("Can't open .QEB file " + source, feedback, wait);
            return false;
        }
        const int64_t length = input.Length();
        // Bytes past the end of a short file read as zero.
        uint8_t bytes[Qeb::HeaderSize] = {};
        const bool whole = input.Read(bytes, Qeb::HeaderSize) == Qeb::HeaderSize;
        const QebHeader header = QebHeader::Parse(bytes);
        std::string chars;
        if (whole) {
            chars.resize(header.CharCount);
            chars.resize(input.Read(&chars[0], chars.size()));
        }
        input.Rewind();

        std::unique_ptr<SafeFile> h;
        std::unique_ptr<SafeFile> c;
        if (!CreateOutputs(source, headerPath, cPath, split, h, c, feedback, wait)) {
            return false;
        }
        Layout layout;
        layout.Comment = QebCommentBlock(header, source, length);
        layout.AfterGuard =
            "// Character set  : \"" + CText::QuotedCharacterSet(chars) + "\"" + Crlf + Crlf;
        layout.ArrayName = CText::Identifier(variableName + "_qeb");
        layout.Const = constArray;
        WriteFiles(layout, headerPath, *h, c.get(), input, length, bar, companion);
    } catch (const AppError& error) {
        ReportFailure(error, feedback, wait);
        return false;
    } catch (const std::bad_alloc&) {
        ReportFailure(AppError::OutOfMemory(Source), feedback, wait);
        return false;
    }
    return ReportSuccess(feedback, wait);
}

}  // namespace

bool ConvertQebToC(const std::string& source, const std::string& headerPath,
                   const std::string& variableName, bool split, Progress& bar, Feedback& feedback,
                   bool constArray) {
    return ConvertQeb(source, source, headerPath, variableName, split, constArray, bar, feedback,
                      nullptr);
}

bool ConvertQebToCTogether(SafeFile& qeb, const std::string& headerPath,
                           const std::string& variableName, bool split, Progress& bar,
                           Feedback& feedback, bool constArray) {
    return ConvertQeb(qeb.TempPath(), qeb.Target(), headerPath, variableName, split, constArray,
                      bar, feedback, &qeb);
}

bool ConvertRawToC(const std::string& source, const std::string& headerPath,
                   const std::string& variableName, bool split, Progress& bar, Feedback& feedback,
                   bool constArray) {
    const std::string cPath = CSourcePath(headerPath);
    WaitCursor wait(feedback);
    try {
        std::unique_ptr<SafeFile> h;
        std::unique_ptr<SafeFile> c;
        if (!CreateOutputs(source, headerPath, cPath, split, h, c, feedback, wait)) {
            return false;
        }
        InputFile input;
        if (!input.Open(source)) {
            ReportFileProblem("Can't open file " + source, feedback, wait);
            return false;
        }
        const int64_t length = input.Length();
        Layout layout;
        layout.Comment = RawCommentBlock(source, length);
        layout.ArrayName = CText::Identifier(variableName);
        layout.Const = constArray;
        WriteFiles(layout, headerPath, *h, c.get(), input, length, bar);
    } catch (const AppError& error) {
        ReportFailure(error, feedback, wait);
        return false;
    } catch (const std::bad_alloc&) {
        ReportFailure(AppError::OutOfMemory(Source), feedback, wait);
        return false;
    }
    return ReportSuccess(feedback, wait);
}

}  // namespace Project
