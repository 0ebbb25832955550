// glyphwright-cli bitmaps: parse the command line into a request, check everything, then write.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/DepFileOption.h"
#include "cli/ExitCode.h"
#include "cli/ProjectLoader.h"
#include "cli/VerbOptions.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/EffectIncrements.h"
#include "model/EffectOptions.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/ReplaceRule.h"
#include "model/Version.h"
#include "output/Antialiasing.h"
#include "output/ExportNames.h"
#include "output/PostprocessBitmaps.h"
#include "platform/PathText.h"
#include "platform/QtSurface.h"

namespace {

// The export dialog offers one to four part bitmaps.
constexpr int kMaxParts = 4;

// What the user should know before retouching: for a shadow-mask font the default shadow the
// export will write, which lives in the project.
void ReportShadowNote(const Lettrix& font, Feedback& feedback) {
    const ShadowEffect& shadow = font.Effects.Shadow;
    // All three switches must be on, and X, Y or the colour must differ from the project's. An
    // effect at 3,3 against a project position of 2,2 gives the note; equal positions and colours
    // give none. Softness is not compared.
    if (font.Masked && font.ShadowMask && shadow.On &&
        (shadow.X != font.ShadowXPos || shadow.Y != font.ShadowYPos ||
         shadow.Color != font.ShadowColor)) {
        feedback.Information(Version::AppTitle(),
                             "The shadow goes into the shadow mask; the exported font keeps the "
                             "project's default shadow position " +
                                 std::to_string(font.ShadowXPos) + "," +
                                 std::to_string(font.ShadowYPos) +
                                 " and colour until they are set in the postprocessing "
                                 "properties or by the Effects dialog.");
    }
}

// Carries the state of one run. Parse fills the options, Check loads the font and works out names
// and targets, and Write uses the result, so the three must run in that order.
struct BitmapsRequest {
    bool quiet = false;
    std::string project;
    ProjectLoadOptions load;  // --codepage, --require-face
    std::string output;       // -o as given; "" for the proposed name
    int parts = 1;
    // Left empty, the choice falls to Write, because detection needs the loaded font and a surface
    // to draw on.
    std::optional<bool> antialiased;  // not given: detected
    TextSmoothing smoothing = TextSmoothing::System;
    // Kept apart from the project's effects until Check has loaded the font they apply to.
    EffectOverrides overrides;
    bool noEffects = false;
    std::string depfile;  // "" for none
    // Found by the check.
    Lettrix font;
    ExportNames names;
    // Every bitmap path of the run, used both for the check before writing and for the dependency
    // file.
    std::vector<std::string> targets;
};

// The effect options; each overrides the project's effect of its name.
struct EffectFlags {
    // The options are members so that Parse can register them and ParseEffects can look up the
    // same ones afterwards.
    const QCommandLineOption outline{
        QStringLiteral("outline"),
        QStringLiteral("Outline of W pixels (1-4) in a colour, square corners unless round."),
        QStringLiteral("W,#RRGGBB[,round]")};
    const QCommandLineOption gradient{
        QStringLiteral("gradient"),
        QStringLiteral("Fill with a vertical gradient over the cell, top colour first."),
        QStringLiteral("#RRGGBB,#RRGGBB[,#RRGGBB]")};
    const QCommandLineOption shadow{
        QStringLiteral("shadow"),
        QStringLiteral("Drop shadow effect at offset X,Y (-16..16) in a colour, softness S 0-3; "
                       "for a shadow-mask font it goes into the mask. (Not the shadow position "
                       "of 'render --shadow'.)"),
        QStringLiteral("X,Y,#RRGGBB[,S]")};
    const QCommandLineOption glow{QStringLiteral("glow"),
                                  QStringLiteral("Glow of radius R (1-6) in a colour."),
                                  QStringLiteral("R,#RRGGBB")};
    const QCommandLineOption noEffects{
        QStringLiteral("no-effects"),
        QStringLiteral("Leave the project's effects out; only the effect options apply.")};
};

// Returns an exit code when the command must stop, or nothing when parsing may go on. It stops at
// the first effect option that does not parse.
std::optional<int> ParseEffects(const VerbParser& cli, const EffectFlags& o,
                                BitmapsRequest& request) {
    using ParseEffect = bool (*)(const std::string&, EffectOverrides&, std::string&);
    // The four parsers share one signature, so a new effect needs a row here, a member in
    // EffectFlags and an entry in the list Parse registers.
    const std::pair<const QCommandLineOption*, ParseEffect> effectOptions[] = {
        {&o.outline, &EffectOptions::ParseOutline},
        {&o.gradient, &EffectOptions::ParseGradient},
        {&o.shadow, &EffectOptions::ParseShadow},
        {&o.glow, &EffectOptions::ParseGlow},
    };
    for (const auto& [option, parse] : effectOptions) {
        std::string why;
        // The parser runs only for an option that was given; an absent one adds nothing to the
        // overrides, and the project's own effect stays.
        if (cli.IsSet(*option) &&
            !parse(cli.Value(*option).toStdString(), request.overrides, why)) {
            return cli.UsageError(QStringLiteral("--%1: %2")
                                      .arg(option->names().first(), QString::fromStdString(why)));
        }
    }
    request.noEffects = cli.IsSet(o.noEffects);
    return std::nullopt;
}

// Turns the words into a request. A returned value is the exit code to end with; nothing means the
// request is complete and Check may follow.
std::optional<int> Parse(const QStringList& words, BitmapsRequest& request) {
    VerbParser cli(
        QStringLiteral("bitmaps"),
        QStringLiteral("Writes the character strip of a postprocessed project, and its alpha "
                       "mask when it has one, as Windows bitmaps for retouching.\nThe strip is "
                       "named after the project's variable name + .bmp in the current folder "
                       "unless given; the mask is the strip's title + _mask.bmp; with --count N "
                       "the part bitmaps title1.bmp .. titleN.bmp hold every Nth character.\n"
                       "The project's effects (its .gwfx file) are built in; each effect option "
                       "overrides the project's, and \"none\" turns that effect off. Colours are "
                       "RRGGBB, red first, with or without the # (an unquoted # starts a shell "
                       "comment).\n"
                       "Existing files are replaced without asking; every bitmap is drawn and "
                       "checked before the first is written, so all of them are written or "
                       "none."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The strip bitmap to write."),
                                    QStringLiteral("strip.bmp"));
    // The default of 1 goes through the same number check below as a value the user typed.
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("Distribute the characters in N bitmaps (1-4)."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const AntialiasedOptions antialiased =
        AntialiasedOption(QStringLiteral("detected for masked fonts, else off"));
    const EffectFlags effects;
    const QCommandLineOption smoothing = SmoothingOption();
    const QCommandLineOption depfile = DepFileOption();
    const QCommandLineOption requireFace = RequireFaceOption();
    // An option has to be in this list to be known to the parser, and the lookups further down
    // depend on that.
    for (const auto& option : {output, count, antialiased.On, antialiased.Off, smoothing,
                               effects.outline, effects.gradient, effects.shadow, effects.glow,
                               effects.noEffects, depfile, requireFace}) {
        cli.Add(option);
    }
    if (const auto done = cli.Parse(words, 1)) {
        return done;
    }
    bool isNumber = false;
    request.parts = cli.Value(count).toInt(&isNumber);
    // toInt clears the flag for text that is no number, so "two" is refused as well as 0 and 5,
    // while 1 to 4 pass.
    if (!isNumber || request.parts < 1 || request.parts > kMaxParts) {
        return cli.UsageError(QStringLiteral("--count takes a number from 1 to %1").arg(kMaxParts));
    }
    // Shared by the antialiasing and smoothing helpers, which put the exit code here when they
    // refuse their options.
    int usage = ExitCode::Ok;
    if (!AntialiasedFrom(cli, antialiased, &request.antialiased, &usage)) {
        return usage;
    }
    // An empty output in the request means the proposed name, so an empty name given by the user
    // has to be caught here or it would pass for no option at all.
    if (cli.IsSet(output) && cli.Value(output).isEmpty()) {
        return cli.UsageError(QStringLiteral("--output needs a file name"));
    }
    // The same holds here: an empty depfile in the request means that none is wanted.
    if (cli.IsSet(depfile) && cli.Value(depfile).isEmpty()) {
        return cli.UsageError(QStringLiteral("--depfile needs a file name"));
    }
    request.depfile = PathText::ToSystem(cli.Value(depfile));
    if (const auto done = ParseEffects(cli, effects, request)) {
        return done;
    }

    const auto mode = SmoothingFrom(cli, smoothing, &usage);
    if (!mode) {
        return usage;
    }
    request.smoothing = *mode;
    request.quiet = cli.Quiet();
    // first() needs at least one positional, so this must stay behind the successful cli.Parse
    // above.
    request.project = PathText::ToSystem(cli.Positionals().first());
    request.load = ProjectOptionsFrom(cli, requireFace);
    request.output = cli.IsSet(output) ? PathText::ToSystem(cli.Value(output)) : std::string();
    return std::nullopt;
}

// The project loads, is postprocessed, and every bitmap may be written.
bool Check(BitmapsRequest& request, CliFeedback& feedback) {
    Lettrix& font = request.font;
    // Comes first because every later step reads the loaded font.
    if (!LoadProject(font, request.project, feedback, request.load)) {
        return false;
    }
    if (!font.Postprocessed) {
        // Export reads retouched bitmaps back only for postprocessed fonts, so bitmaps made for
        // any other would be retouched in vain.
        feedback.Error(Version::AppTitle(),
                       request.project +
                           " is not marked as postprocessed; mark it in the postprocessing "
                           "properties first.");
        return false;
    }
    // Clearing has to come before the overrides are applied. With --no-effects and --glow together
    // only the glow remains; in the other order the glow would be wiped out too.
    if (request.noEffects) {
        font.Effects = EffectSettings{};
    }
    request.overrides.ApplyTo(font.Effects);
    // Runs after the overrides, so the note judges the shadow that will really be drawn and not
    // the one stored with the project.
    ReportShadowNote(font, feedback);
    request.names = ProposeBitmapNames(request.output, PathText::AnsiToSystem(font.VariableName()),
                                       font.Masked);
    std::vector<std::string>& targets = request.targets;
    for (const std::string* name : {&request.names.Bitmap, &request.names.Mask}) {
        // An empty name stands for a bitmap that is not made, so it adds no targets.
        if (name->empty()) {
            continue;
        }
        // The parts come in addition to the whole strip. With a count of 3 each name adds three
        // part files and then itself, four targets; a strip with a mask gives eight. With a count
        // of 1 only the name itself is added.
        if (request.parts > 1) {
            for (int k = 1; k <= request.parts; ++k) {
                targets.push_back(PartBitmapName(*name, k));
            }
        }
        targets.push_back(*name);
    }
    // The loop goes on after a refusal, so one run reports every target that cannot be replaced.
    bool refused = false;
    for (const std::string& target : targets) {
        const ReplaceProblem problem = CheckReplace(target, {request.project});
        if (problem != ReplaceProblem::None) {
            feedback.Error(Version::AppTitle(), ReplaceError(problem, target, "bitmaps").Message());
            refused = true;
        }
    }
    // The dependency file is looked at only when all targets passed and one was asked for.
    return !refused && (request.depfile.empty() ||
                        MayWriteDepFile(request.depfile, targets,
                                        ProjectInputs(request.project, font), feedback));
}

// Draws and writes the bitmaps, then the dependency file if wanted. Expects a request that Check
// has accepted.
int Write(BitmapsRequest& request, CliFeedback& feedback) {
    Lettrix& font = request.font;
    QtSurface measuring;
    // Both surfaces get the same smoothing, so the text is measured the way it is drawn.
    measuring.SetTextSmoothing(request.smoothing);
    // The scope lasts until the function returns and so covers detection as well as drawing.
    MeasuringSurfaceScope scope(measuring);
    QtSurface picTemp;
    picTemp.SetTextSmoothing(request.smoothing);
    try {
        // A choice given by the user wins. Otherwise detection runs for masked fonts only, and an
        // unmasked font gets no antialiasing.
        const bool smooth = request.antialiased ? *request.antialiased
                                                : font.Masked && DetectAntialiasing(font, picTemp);
        const EffectsCut cut =
            GeneratePostprocessBitmaps(font, picTemp, request.names, request.parts, smooth);
        const std::string warning = CutWarning(font, cut);
        if (!warning.empty()) {
            // Shown under -q too: the bitmaps are not what the effects ask for.
            feedback.Warning(CliText::FromMessage(
                warning + " (postprocessing properties, or the Effects dialog of the Font menu)."));
        }
    } catch (const AppError& error) {
        // Returning here skips the dependency file, so none is written for a run whose bitmaps
        // failed.
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    }
    // Comes after the bitmaps. If it fails, the command reports failure although the bitmaps are
    // already on disk.
    if (!request.depfile.empty() && !WriteDepFile(request.depfile, request.targets,
                                                  ProjectInputs(request.project, font), feedback)) {
        return ExitCode::Failed;
    }
    feedback.Information(Version::AppTitle(),
                         "Bitmap(s) generated correctly.\r\nNow it's time to use your favorite "
                         "image processor to enhance the font.");
    return ExitCode::Ok;
}

}  // namespace

// Runs the three steps in order and stops at the first that does not succeed, so nothing reaches
// Write unchecked.
int RunBitmaps(const QStringList& words) {
    BitmapsRequest request;
    if (const auto done = Parse(words, request)) {
        return *done;
    }
    // Can be built only now, because the quiet setting comes from the parsed words; usage errors
    // are reported through the parser instead.
    CliFeedback feedback(request.quiet);
    if (!Check(request, feedback)) {
        return ExitCode::Failed;
    }
    return Write(request, feedback);
}
