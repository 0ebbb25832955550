#pragma once

#include <QCommandLineOption>
#include <optional>

#include "model/Surface.h"

class VerbParser;

// --smoothing system|on|off, on every verb that draws text.
QCommandLineOption SmoothingOption();

// The mode given (System when not given); nothing after reporting wrong usage on cli, whose
// exit code is then in *code.
std::optional<TextSmoothing> SmoothingFrom(const VerbParser& cli, const QCommandLineOption& option,
                                           int* code);
