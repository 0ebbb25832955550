// Writes a fixed set of small projects into a folder, one .gwp each, for the output identity
// check (scripts/output-identity.sh): the same program built from two revisions must write the
// same bytes, and glyphwright-cli must then make the same fonts, C files and bitmaps of them.
#include <QGuiApplication>

#include <cstdio>
#include <string>

#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "platform/QtSurface.h"

namespace {

// Lets Save run unattended: error text goes to stderr, information is dropped and a question is
// answered yes, so a run never waits for a user.
class PrintingFeedback : public Feedback {
  public:
    void Error(const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    void Information(const std::string&, const std::string&) override {}
    bool Question(const std::string&, const std::string&) override { return true; }
    std::string ActiveCaption() const override { return "identity"; }
    void BeginWait() override {}
    void EndWait() override {}
};

// The fixtures' lambdas capture nothing, which is what lets them convert to this plain function
// pointer.
struct Fixture {
    const char* file;
    void (*make)(Lettrix&);
};

const Fixture kFixtures[] = {
    {"defaults.gwp", [](Lettrix&) {}},
    {"small.gwp",
     [](Lettrix& f) {
         f.SetTTFName("DejaVu Sans");
         f.SetSize(12.0f);
         f.SetBold(true);
         // Ten characters on two lines, split by the CR LF pair, with a quote and a backslash that
         // a C string literal has to escape, and a space at the very end.
         f.SetChars("AbgQ\r\n0\"\\ ");
         f.CharSepExtra = 1;
         f.LineSepExtra = -1;
         f.TransColor = 0x123456;
     }},
    {"styled.gwp",
     [](Lettrix& f) {
         f.SetTTFName("DejaVu Serif");
         f.SetSize(10.5f);
         f.SetItalic(true);
         f.SetUnderline(true);
         f.SetStrikethrough(true);
         // Three bytes above 0x7F, negative where char is signed, sit at the end of the first
         // line.
         f.SetChars("xyz\xE9\xFC\x80\r\nXYZ");
         f.Serif = true;
         f.Proportional = false;
         // The 32 characters include the spaces and the full stop, so a reworded name must keep
         // that length.
         f.SetName("A name of exactly thirty-two ch.");
         f.SetVariableName("styledFont");
     }},
    {"masked.gwp",
     [](Lettrix& f) {
         f.SetTTFName("DejaVu Sans");
         f.SetSize(14.0f);
         f.SetChars("Wij@%");
         f.Postprocessed = true;
         f.Masked = true;
         f.CharWidthInc = 2;
         f.CharHeightInc = 2;
         f.MaskWidthInc = 2;
         f.MaskHeightInc = 2;
         f.ShadowOX = 1;
         f.ShadowOY = 1;
         f.ShadowXPos = 1;
         f.ShadowYPos = 2;
     }},
    {"shadow.gwp",
     [](Lettrix& f) {
         f.SetTTFName("DejaVu Sans Mono");
         f.SetSize(9.0f);
         f.SetChars("ab\r\ncd");
         f.Postprocessed = true;
         f.Masked = true;
         f.ShadowMask = true;
         f.InvertMask = false;
         f.ShadowColor = 0x404040;
         f.MaskWidthInc = 1;
         f.MaskHeightInc = 1;
         // The two offsets have opposite signs here, while masked.gwp has both positive.
         f.ShadowXPos = -1;
         f.ShadowYPos = 1;
     }},
};

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first. The offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application exists because its constructor takes the options Qt knows out
    // of argc and argv; what remains must be the program and the folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: identity_projects FOLDER\n");
        return 2;
    }
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    PrintingFeedback feedback;
    for (const Fixture& fixture : kFixtures) {
        // A new object for each fixture, so no setting carries over from the one before and
        // defaults.gwp holds untouched defaults.
        Lettrix font;
        fixture.make(font);
        // Called after make, so that it works from the fixture's final settings, and before Save
        // writes them.
        font.UpdateDerivedNames();
        font.SetFilename(std::string(argv[1]) + "/" + fixture.file);
        // The first failed save ends the run with 1, leaving later fixtures unwritten; a wrong
        // argument count gives 2.
        if (!font.Save(feedback)) {
            return 1;
        }
    }
    return 0;
}
