#pragma once

#include <QString>

class QDialog;
class GapLabel;
class QFrame;
class QLabel;
class QWidget;

// The look the property dialogs share: fixed size in twips, no minimise or maximise button,
// the main window's icon, centred on the screen; separator lines and boxes sitting in the
// gaps that their labels leave with spaces.
namespace DialogLook {

// Also gives the dialog the classic 8-point dialog face, so the long captions of the fixed
// layouts fit; the platform's sans face stands in where none of those faces is installed.
void SetUpFixedDialog(QDialog* dialog, int widthTwips, int heightTwips);
// The same for a dialog the program adds, laid out by Qt layouts: its size is the one its
// layout asks for (and fixed there), so it follows the fonts and the language.
void SetUpLaidOutDialog(QDialog* dialog);

// Makes the dialog's font smaller, in half points down to 6.5, until caption fits in width.
void FitFont(QWidget* dialog, const QString& caption, int width);
void CentreOnScreen(QWidget* window);

// A horizontal etched line.
QFrame* Separator(QWidget* parent, const QString& name, int x, int y, int width);

// Places box inside run gap (from 0) of the spaces in label's caption, one space in from each
// side; the run is widened where the box needs more than its spaces. The box is never
// narrower than minWidth (0: wide enough for any 16-bit number), and it is raised above the
// label so that it takes the clicks that land on it.
void PlaceInGap(GapLabel* label, QWidget* box, int gap, int minWidth = 0);

}  // namespace DialogLook
