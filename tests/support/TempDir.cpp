/*
 * Makes a uniquely named folder when constructed and deletes the whole tree when destroyed.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "glyphwright-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path only
    // after this call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // Removal errors go into ec and are dropped, because a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
