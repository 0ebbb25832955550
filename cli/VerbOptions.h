#pragma once

#include <QCommandLineOption>
#include <QString>
#include <optional>

#include "model/Surface.h"
#include "output/TextFileReader.h"

class VerbParser;
struct ProjectLoadOptions;

// The options several verbs take, each declared once here: its name, placeholder and values,
// and the reading of its value with the one message for wrong usage. Each reader gives the
// value, or nothing after reporting wrong usage on cli with the exit code in *code.

// --smoothing system|on|off, on every verb that draws text.
QCommandLineOption SmoothingOption();
std::optional<TextSmoothing> SmoothingFrom(const VerbParser& cli, const QCommandLineOption& option,
                                           int* code);

// --encoding utf-8|utf-16|codepage on every verb that reads text files; `what` says what it
// applies to ("How the files are read").
QCommandLineOption EncodingOption(const QString& what);
// Detect when not given.
std::optional<TextEncoding> EncodingFrom(const VerbParser& cli, const QCommandLineOption& option,
                                         int* code);

// --antialiased and --no-antialiased, on the verbs that draw the project's strip; `fallback`
// says what happens when neither is given.
struct AntialiasedOptions {
    QCommandLineOption On;
    QCommandLineOption Off;
};
AntialiasedOptions AntialiasedOption(const QString& fallback);
// The choice given into *choice, left empty when neither option is; false after wrong usage
// (both given).
bool AntialiasedFrom(const VerbParser& cli, const AntialiasedOptions& options,
                     std::optional<bool>* choice, int* code);

// --require-face, on every verb that draws a project.
QCommandLineOption RequireFaceOption();
// How the verb loads projects: --codepage and --require-face as given.
ProjectLoadOptions ProjectOptionsFrom(const VerbParser& cli, const QCommandLineOption& requireFace);
