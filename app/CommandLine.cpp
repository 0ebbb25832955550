#include "app/CommandLine.h"

#include <cstring>
#include <vector>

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
    return std::string("glyphwright ") + Version::Number;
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

namespace {

// The options Qt's application, its platform plugins (xcb's -display, -name, -visual) and its
// style take out of argv: those that take the next word, and those that stand alone. Each is
// taken with one dash or two, and those with a value as -option=value too.
const char* const kToolkitWithValue[] = {"platform",
                                         "platformpluginpath",
                                         "platformtheme",
                                         "plugin",
                                         "qwindowgeometry",
                                         "geometry",
                                         "qwindowtitle",
                                         "title",
                                         "qwindowicon",
                                         "icon",
                                         "session",
                                         "style",
                                         "stylesheet",
                                         "display",
                                         "name",
                                         "visual",
                                         "qmljsdebugger"};
const char* const kToolkitAlone[] = {"reverse", "testability", "widgetcount", "qdevel",
                                     "qdebug",  "dograb",      "nograb",      "sync"};

// How many words the toolkit option at word spans (0 for a word that is none).
int ToolkitOptionWords(const std::string& word) {
    if (word.size() < 2 || word[0] != '-') {
        return 0;
    }
    std::string name = word.substr(word[1] == '-' ? 2 : 1);
    for (const char* alone : kToolkitAlone) {
        if (name == alone) {
            return 1;
        }
    }
    const std::size_t equals = name.find('=');
    for (const char* option : kToolkitWithValue) {
        if (equals == std::string::npos && name == option) {
            return 2;
        }
        if (equals != std::string::npos && name.compare(0, equals, option) == 0) {
            return 1;
        }
    }
    return 0;
}

// The words Read judges, without what the toolkit would take (up to "--", after which every
// word is the program's).
std::vector<std::string> WordsBesideTheToolkit(int argc, char** argv) {
    std::vector<std::string> words{argc > 0 ? argv[0] : ""};
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        options = options && word != "--";
        const int span = options ? ToolkitOptionWords(word) : 0;
        if (span == 0) {
            words.push_back(word);
        }
        i += span > 1 ? span - 1 : 0;
    }
    return words;
}

Reading ReadWords(const std::vector<std::string>& words) {
    Reading reading;
    bool options = true;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (options && word == "--") {
            options = false;
        } else if (options && word == "--gw-quit-after-first-draw") {
            reading.QuitAfterFirstDraw = true;
        } else if (options && word == "--gw-print-caption") {
            reading.PrintCaption = true;
            reading.QuitAfterFirstDraw = true;
        } else if (options && word.size() > 1 && word[0] == '-') {
            reading.What = Request::Usage;
            reading.Message =
                QStringLiteral("unknown option '%1'").arg(QString::fromLocal8Bit(word.c_str()));
            return reading;
        } else {
            files.push_back(word);
        }
    }
    if (files.size() > 1) {
        reading.What = Request::Usage;
        reading.Message = QStringLiteral("only one file can be opened");
        return reading;
    }
    if (!files.empty()) {
        // The argument's own bytes: a name in another encoding than the system's still opens.
        reading.File = files.front();
    }
    return reading;
}

}  // namespace

Reading ReadBeforeToolkit(int argc, char** argv) {
    return ReadWords(WordsBesideTheToolkit(argc, argv));
}

Reading Read(int argc, char** argv) {
    return ReadWords(std::vector<std::string>(argv, argv + argc));
}

}  // namespace CommandLine
