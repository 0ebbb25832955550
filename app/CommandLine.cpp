#include "app/CommandLine.h"

#include <cstring>

#include "model/Version.h"
#include "platform/PathText.h"

namespace CommandLine {

const char* const Help =
    "Usage: glyphwright [options] [file]\n"
    "\n"
    "Makes GP32 bitmap fonts from the TrueType fonts installed on this machine.\n"
    "\n"
    "Choose a typeface, size and style, edit the character set, see every character and a\n"
    "sample text with the font's final spacing, and export the QEB font file, C source that\n"
    "embeds it, and bitmaps for retouching. The Tools menu finds QEB fonts inside GP32\n"
    "programs and turns any file into C source.\n"
    "\n"
    "Arguments:\n"
    "  file            a Glyphwright project (.gwp) to open, as File > Open would, or a\n"
    "                  QEB font (.qeb) to show in the font viewer\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help\n"
    "  -v, --version   show the version\n"
    "\n"
    "The toolkit's own options (-platform, -style, -geometry...) are accepted too. Settings\n"
    "and the recent projects are kept in ~/.config/Glyphwright/Glyphwright.conf. The\n"
    "command-line companion glyphwright-cli does the same work without a window.";

std::string VersionText() {
    return "glyphwright " + std::to_string(Version::Major) + "." + std::to_string(Version::Minor) +
           "." + std::to_string(Version::Revision);
}

Request Early(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--") == 0) {
            break;  // what follows is a file, even when it looks like an option
        }
        if (std::strcmp(word, "-h") == 0 || std::strcmp(word, "--help") == 0) {
            return Request::Help;
        }
        if (std::strcmp(word, "-v") == 0 || std::strcmp(word, "--version") == 0) {
            return Request::Version;
        }
    }
    return Request::Run;
}

Reading Read(const QStringList& arguments) {
    Reading reading;
    bool options = true;
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (options && word == QLatin1String("--")) {
            options = false;
        } else if (options && word == QLatin1String("--gw-quit-after-first-draw")) {
            reading.QuitAfterFirstDraw = true;
        } else if (options && word == QLatin1String("--gw-print-caption")) {
            reading.PrintCaption = true;
            reading.QuitAfterFirstDraw = true;
        } else if (options && word.startsWith(QLatin1Char('-')) && word.size() > 1) {
            reading.What = Request::Usage;
            reading.Message = QStringLiteral("unknown option '%1'").arg(word);
            return reading;
        } else {
            files.append(word);
        }
    }
    if (files.size() > 1) {
        reading.What = Request::Usage;
        reading.Message = QStringLiteral("only one file can be opened");
        return reading;
    }
    if (!files.isEmpty()) {
        reading.File = PathText::ToSystem(files.first());
    }
    return reading;
}

}  // namespace CommandLine
