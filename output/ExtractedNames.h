#pragma once

#include <set>
#include <string>

// The files extracted fonts are saved as, for the extractor dialog and glyphwright-cli extract
// alike: the font's row text ("NAME SIZE", outside input) as one safe file name + ".qeb".
// Texts are the system's path bytes.
std::string ExtractedFileName(const std::string& rowText);

// Names for several fonts saved together: two fonts of one name (the same face and size stored
// twice) must not land in one file, so the second becomes "NAME SIZE (2).qeb", the third
// " (3)" and so on.
class ExtractedNames {
  public:
    std::string Next(const std::string& rowText);

  private:
    std::set<std::string> taken_;
};
