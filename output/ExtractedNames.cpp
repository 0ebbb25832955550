/*
 * Turns row texts into distinct safe .qeb names, counting up from 2 until a candidate is not yet
 * in taken_.
 */
#include "output/ExtractedNames.h"

#include "model/SafeFileName.h"

std::string ExtractedFileName(const std::string& rowText) {
    return SafeFileName(rowText, ".qeb");
}

std::string ExtractedNames::Next(const std::string& rowText) {
    std::string name = ExtractedFileName(rowText);
    for (int n = 2; taken_.count(name) != 0; ++n) {
        name = SafeFileName(rowText, " (" + std::to_string(n) + ").qeb");
    }
    taken_.insert(name);
    return name;
}
