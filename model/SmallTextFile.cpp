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
