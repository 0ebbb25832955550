/*
 * Defines the smoothing option and turns its value into a mode, so that verbs share one wording,
 * one default and one error message.
 */
#include "cli/SmoothingOption.h"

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
    // An absent option needs no special case, because its default "system" is parsed like a typed
    // value.
    const auto mode = PreviewSettings::ParseSmoothing(cli.Value(option).toStdString());
    if (!mode) {
        *code = cli.UsageError(QStringLiteral("--smoothing takes system, on or off"));
    }
    return mode;
}
