/*
 * Builds the command-line options that several verbs share and turns their values into typed
 * settings. A verb adds the options to its VerbParser, parses its words, and only then hands the
 * same options to the From functions, which look them up by name. Bad values go through
 * cli.UsageError, whose exit code lands in *code; otherwise *code is left untouched, so it means
 * something only after an empty or false result.
 */
#include "cli/VerbOptions.h"

#include "cli/ProjectLoader.h"
#include "cli/VerbParser.h"
#include "platform/PreviewSettings.h"

QCommandLineOption SmoothingOption() {
    return QCommandLineOption(
        QStringLiteral("smoothing"),
        QStringLiteral("Text smoothing while drawing, as the system does unless given (off "
                       "gives one-colour glyphs without a fringe): system, on or off"),
        QStringLiteral("mode"), QStringLiteral("system"));
}

std::optional<TextSmoothing> SmoothingFrom(const VerbParser& cli, const QCommandLineOption& option,
                                           int* code) {
    // When nothing was typed, Value gives the option's default, system, so that case takes the
    // same path through ParseSmoothing as a typed word and needs no IsSet test.
    const auto mode = PreviewSettings::ParseSmoothing(cli.Value(option).toStdString());
    if (!mode) {
        *code = cli.UsageError(QStringLiteral("--smoothing takes system, on or off"));
    }
    return mode;
}

QCommandLineOption EncodingOption(const QString& what) {
    return QCommandLineOption(
        QStringLiteral("encoding"),
        QStringLiteral("%1: utf-8, utf-16 or codepage (default: a byte-order mark decides, else "
                       "UTF-8 when the first 1 MiB is valid UTF-8, else the code page).")
            .arg(what),
        QStringLiteral("encoding"));
}

std::optional<TextEncoding> EncodingFrom(const VerbParser& cli, const QCommandLineOption& option,
                                         int* code) {
    // This option has no default value, so its absence must be settled here; otherwise
    // ParseTextEncoding would be handed an empty string.
    if (!cli.IsSet(option)) {
        return TextEncoding::Detect;
    }
    const auto chosen = ParseTextEncoding(cli.Value(option).toStdString());
    if (!chosen) {
        *code = cli.UsageError(QStringLiteral("--encoding takes utf-8, utf-16 or codepage"));
    }
    return chosen;
}

AntialiasedOptions AntialiasedOption(const QString& fallback) {
    return {
        QCommandLineOption(
            QStringLiteral("antialiased"),
            QStringLiteral("Normalise smoothed text when drawing (default: %1).").arg(fallback)),
        QCommandLineOption(QStringLiteral("no-antialiased"),
                           QStringLiteral("Draw without normalising smoothed text."))};
}

bool AntialiasedFrom(const VerbParser& cli, const AntialiasedOptions& options,
                     std::optional<bool>* choice, int* code) {
    if (cli.IsSet(options.On) && cli.IsSet(options.Off)) {
        *code =
            cli.UsageError(QStringLiteral("--antialiased and --no-antialiased exclude each other"));
        return false;
    }
    // --no-antialiased alone leaves IsSet(On) false, so *choice becomes false; --antialiased alone
    // makes it true. With neither, *choice is not written, so the caller must pass it in empty to
    // recognise that case.
    if (cli.IsSet(options.On) || cli.IsSet(options.Off)) {
        *choice = cli.IsSet(options.On);
    }
    return true;
}

QCommandLineOption RequireFaceOption() {
    return QCommandLineOption(
        QStringLiteral("require-face"),
        QStringLiteral("Fail when the project's face is neither installed nor given by a font "
                       "file, instead of drawing it with the font system's stand-in (which "
                       "changes the derived names)."));
}

ProjectLoadOptions ProjectOptionsFrom(const VerbParser& cli,
                                      const QCommandLineOption& requireFace) {
    ProjectLoadOptions options;
    // Filled while the words are parsed, so this must run after Parse or ParseAtLeast. Empty means
    // that no page was given.
    options.CodePage = cli.GivenCodePage();
    options.RequireFace = cli.IsSet(requireFace);
    return options;
}
