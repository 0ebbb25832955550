#include "output/ConverterNames.h"

#include <cstdint>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/Paths.h"
#include "model/SafeFileName.h"
#include "output/CSourceGenerator.h"
#include "output/CText.h"
#include "output/Project.h"
#include "output/QebFormat.h"

namespace ConverterNames {
namespace {

std::string Without(const std::string& text, char removed) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != removed) {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string VariableNameFromQebHeader(const std::string& header) {
    if (header.size() < Qeb::HeaderSize) {
        throw AppError::InvalidArgument("ConverterNames.VariableNameFromQebHeader");
    }
    const QebHeader fields = QebHeader::Parse(reinterpret_cast<const uint8_t*>(header.data()));
    const uint16_t flags = fields.Flags;
    const std::string name = WithoutSpaces(fields.NameWithoutZeros());

    // The font model holds the one rule for identifiers; the header's values are put into a
    // scratch project so the converter can never drift from what an export would name the font.
    Lettrix font;
    font.SetName(std::string());
    font.SetSize(static_cast<float>(fields.FontSize));
    font.SetBold((flags & QebFlag::Bold) != 0);
    font.SetItalic((flags & QebFlag::Italic) != 0);
    font.SetUnderline((flags & QebFlag::Underline) != 0);
    font.SetStrikethrough((flags & QebFlag::Strikethrough) != 0);
    font.Postprocessed = (flags & QebFlag::Postprocessed) != 0;
    font.Masked = (flags & QebFlag::Mask) != 0;
    std::string given = name;
    return font.CalculateVariableName(given);
}

std::string ProposeVariableName(const std::string& source, Feedback& feedback) {
    // The proposal is what the C will declare, so the box shows the name that is used.
    if (!Project::IsQebFile(source, feedback)) {
        return CText::Identifier(Global::GetFileTitle(source));
    }
    try {
        InputFile file;
        if (!file.Open(source)) {
            throw AppError::FromErrno(file.Errno(), "ConverterNames.ProposeVariableName", source);
        }
        std::string header(Qeb::HeaderSize, '\0');
        if (file.Read(&header[0], header.size()) < header.size()) {
            // Shortened between the test and this read.
            throw AppError(ErrorNumber::InputPastEnd, "ConverterNames.ProposeVariableName",
                           "Input past end of file: " + source);
        }
        return CText::Identifier(VariableNameFromQebHeader(header));
    } catch (const AppError& error) {
        feedback.Error(feedback.ActiveCaption(), error.Message());
        return std::string();
    }
}

std::string ProposeCFileName(const std::string& source, const std::string& variableName) {
    return Global::GetFolder(source) + SafeFileName(variableName, ".h");
}

std::string HeaderFileName(const std::string& chosen) {
    return Global::GetFolder(chosen) + Global::GetFileTitle(chosen) + ".h";
}

std::string WithoutSpaces(const std::string& name) {
    return Without(name, ' ');
}

}  // namespace ConverterNames
