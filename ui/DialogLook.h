#pragma once

#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

// The look the property dialogs share: fixed size in twips, no minimise or maximise button,
// the main window's icon, centred on the screen; separator lines and boxes sitting in the
// gaps that their labels leave with spaces.
namespace DialogLook {

constexpr int kTwipsPerPixel = 15;

void SetUpFixedDialog(QDialog* dialog, int widthTwips, int heightTwips);
void CentreOnScreen(QWidget* window);

// A horizontal etched line.
QFrame* Separator(QWidget* parent, const QString& name, int x, int y, int width);

// Places box inside the run of spaces of label's caption that follows the text before;
// spaces is the length of that run.
void PlaceInGap(QLabel* label, QLineEdit* box, const QString& before, int spaces);

}  // namespace DialogLook
