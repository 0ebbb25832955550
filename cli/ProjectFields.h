#pragma once

#include <QString>
#include <QStringList>
#include <string>

class Lettrix;

// The fields `set` changes, by the names `info` prints them under, and the keys of the
// project's settings file; values in the form `info` prints them.
namespace ProjectFields {

// Every name `set` takes, for its help.
QStringList Names();

// Sets one field from its value; false, with the reason in why, for a name `set` does not take
// (a figure derived from the others, or no field at all) or a value the window would refuse.
// A relative font file is taken from the current folder.
bool Set(Lettrix& project, const QString& name, const QString& value, QString& why);

// True for the names whose setting the derived names are not brought along after.
bool IsName(const QString& name);

// Bytes of the code page in use from text as `info` shows it (\xNN for a byte); false when a
// character has no byte in the page or an escape is broken.
bool ShownToAnsi(const QString& text, std::string& bytes);

// The face, size and styles the font system draws the project with, taken back as the window
// takes them, and the derived names brought along. A face that is not installed becomes the
// stand-in that draws it.
void TakeDrawnFace(Lettrix& project);

// Whether the project's size is one the window's size box accepts: false, with the message
// naming the largest size that exports, when the size is too large to draw and export.
bool SizeExports(Lettrix& project, QString& why);

// The largest size, below the project's, at which it draws and exports, when its own size does
// not and a smaller one does (as the window shows a received project); 0 otherwise.
float LargestSizeBelow(Lettrix& project);

// Whether the character set is one the window accepts.
bool CharsFit(const std::string& chars, QString& why);

}  // namespace ProjectFields
