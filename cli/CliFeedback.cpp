/*
 * Turns the core's messages into prefixed lines on standard error, leaving standard output to
 * results. Core texts pass through CliText::FromMessage, which decodes and escapes them, while the
 * QString methods print what they are given.
 */
#include "cli/CliFeedback.h"

#include "cli/CliText.h"
#include "model/Version.h"

namespace {
const QString kPrefix = QStringLiteral("glyphwright-cli: ");
}

void CliFeedback::Error(const std::string&, const std::string& text) {
    ++errors_;
    CliText::PrintErr(kPrefix + QStringLiteral("error: ") + CliText::FromMessage(text));
}

void CliFeedback::Information(const std::string&, const std::string& text) {
    if (!quiet_) {
        CliText::PrintErr(kPrefix + CliText::FromMessage(text));
    }
}

void CliFeedback::Note(const QString& text) {
    if (!quiet_) {
        CliText::PrintErr(kPrefix + QStringLiteral("note: ") + text);
    }
}

// The text is not escaped here, so a caller puts a path or name through CliText first, as
// WriteToProject does with ShownPath.
void CliFeedback::Tell(const QString& text) {
    if (!quiet_) {
        CliText::PrintErr(kPrefix + text);
    }
}

void CliFeedback::Warning(const QString& text) {
    CliText::PrintErr(kPrefix + QStringLiteral("warning: ") + text);
}

// Printed even when quiet, since the No decides what the core does next.
bool CliFeedback::Question(const std::string&, const std::string& text) {
    CliText::PrintErr(kPrefix + QStringLiteral("note: ") + CliText::FromMessage(text) +
                      QStringLiteral(" (answered No)"));
    return false;
}

std::string CliFeedback::ActiveCaption() const {
    return Version::AppTitle();
}
