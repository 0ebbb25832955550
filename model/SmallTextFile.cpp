/*
 * Reads a small file whole under a size limit and walks its lines, refusing what is not plain
 * text. ReadSmallTextFile sorts the outcome into read, missing or damaged, and ForEachTextLine
 * then takes the text it filled. Both give the reason for a refusal in problem, which stays
 * untouched on success and for a missing file.
 */
#include "model/SmallTextFile.h"

#include <cstring>
#include <filesystem>

#include "model/AppError.h"
#include "model/InputFile.h"

SmallTextRead ReadSmallTextFile(const std::string& path, size_t maxBytes, const char* source,
                                const std::string& tooLong, std::string& text,
                                std::string& problem) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, because a path that does not exist can set ec too and would then count as
    // damaged.
    if (status.type() == std::filesystem::file_type::not_found) {
        // A link whose file is gone names a file that was meant to be there.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
            problem = "it is a link to a file that does not exist";
            return SmallTextRead::Damaged;
        }
        return SmallTextRead::Missing;
    }
    if (ec || !std::filesystem::is_regular_file(status)) {
        problem = "it is not a file";
        return SmallTextRead::Damaged;
    }
    InputFile file(source);
    if (!file.Open(path)) {
        problem = std::strerror(file.Errno());
        return SmallTextRead::Damaged;
    }
    // One byte more than allowed, so a file that is too long shows itself without its size being
    // asked: with a limit of 100, a read of 101 is refused and 100 passes. From here on text is
    // overwritten even when the read fails, so it counts only after Read.
    text.assign(maxBytes + 1, '\0');
    size_t got = 0;
    try {
        got = file.Read(&text[0], text.size());
    } catch (const AppError&) {
        problem = "it cannot be read";
        return SmallTextRead::Damaged;
    }
    if (got > maxBytes) {
        problem = tooLong;
        return SmallTextRead::Damaged;
    }
    text.resize(got);
    return SmallTextRead::Read;
}

bool ForEachTextLine(const std::string& text, std::string& problem,
                     const std::function<bool(size_t number, const std::string& line)>& visit) {
    size_t number = 0;
    size_t start = 0;
    // A final newline opens no further line: "a\nb\n" and "a\nb" both give two lines, and empty
    // text gives none.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Only one CR is taken off, so "a\r\r\n" still holds one and is refused below.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find('\0') != std::string::npos || line.find('\r') != std::string::npos) {
            problem = LineProblem(number, "not a text line");
            return false;
        }
        if (!visit(number, line)) {
            return false;
        }
    }
    return true;
}

std::string LineProblem(size_t line, const std::string& why) {
    return "line " + std::to_string(line) + ": " + why;
}
