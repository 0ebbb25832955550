#pragma once

#include <cstdint>
#include <string>

#include "model/Paths.h"

class QWidget;

// Helpers the windows share: enabling a group of controls, delimited fields, captions and the
// placement of a window in the settings store. The path helpers live in model/Paths.h. (The
// name is the system's own for this module; it holds no global state.)
namespace Global {

// Sets the enabled state of control. A container (a QGroupBox, a plain QFrame or QWidget, or a
// SurfaceWidget picture box) first passes the same value to each of its direct child widgets,
// recursively, so nested groups follow. Other controls (combo boxes, spin boxes...) keep their
// inner widgets to themselves. A null control is ignored.
void EnableControl(QWidget* control, bool enabled);

// Field number index (from 1) of text split at delimiter; "" for index < 1 or past the end.
std::string GetField(const std::string& text, int16_t index, const std::string& delimiter);

// list with field number index (from 1) replaced by value, padded with empty fields as needed;
// empty fields at the end are dropped. "" for index < 1.
std::string SetField(const std::string& value, const std::string& list, int16_t index,
                     const std::string& delimiter);

// Replaces caption part number part + 1 (parts joined by " - ") with text, after turning
// "-" into " ", "(" into "[" and ")" into "]". part < 1 does nothing.
void SetCaptionPart(QWidget* window, const std::string& text, int16_t part);

// Stores the window's placement under "Forms", the window's objectName less a leading "frm":
// ".Position" (left,top,width,height in twips; only in the normal state) and ".WindowState"
// ("0" normal, "2" maximised; nothing when minimised). Position is pos(), size is size().
void SaveFormPosition(QWidget* window, const std::string& application);

// Places the window as stored; with nothing stored, centred on its screen at its current size.
// A stored placement that does not fit the screen (saved on a larger one, or under another
// scale factor) is kept on it as KeepOnScreen does. A stored maximised state is applied after
// the normal geometry, so un-maximising returns to it.
void RestoreFormPosition(QWidget* window, const std::string& application);

// Shrinks and moves a window in the normal state so that it lies wholly on the free area of
// its screen (the one under its centre, else its own), its frame included once it has one.
void KeepOnScreen(QWidget* window);

// The number at the start of text: blanks skipped, optional sign, digits, optional "." and
// fraction, optional exponent; 0 when there is none.
double Val(const std::string& text);

// value rounded to a whole number, halves to even, held within the range of int32_t.
int32_t RoundToLong(double value);

}  // namespace Global
