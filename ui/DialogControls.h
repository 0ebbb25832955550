#pragma once

#include <QString>
#include <functional>

class BrowsePicture;
class QFrame;
class QLayout;
class QProgressBar;
class QPushButton;
class QWidget;

// The controls the dialogs build alike, named as tests and people find them.
namespace DialogControls {

// A command button "cmdCommands(index)", 25 pixels high; Enter clicks it while it has the
// focus.
QPushButton* CommandButton(QWidget* parent, int index, const QString& caption, int x, int y,
                           int width = 75);

// The bottom row: a separator line across the dialog, then "Ok" (cmdCommands(1), the
// default button, which takes Enter while no other button has the focus) and the closing button
// (cmdCommands(0), which Esc also triggers through reject()) at the right. A click on either calls
// onCommand with its index.
struct OkRow {
    QPushButton* Ok;
    QPushButton* Close;
};
OkRow MakeOkRow(QWidget* dialog, const QString& closeCaption, const QString& lineName, int lineY,
                int buttonY, const std::function<void(int)>& onCommand);

// The same bottom row for a dialog laid out by Qt layouts: the separator line, then the two
// buttons at the right, as a layout to add last.
QLayout* OkRowLayout(QWidget* dialog, const QString& closeCaption, const QString& lineName,
                     const std::function<void(int)>& onCommand);

// A group without a border; enabling it enables what it holds.
QFrame* Group(QWidget* parent, const QString& name);

// The browse picture "picBrowse(index)" at x, centred on a row of rowHeight starting at y.
BrowsePicture* Browse(QWidget* parent, int index, int x, int y, int rowHeight, const QString& tip);

// The hidden progress bar "pgbBar" along the bottom edge of the dialog.
QProgressBar* BottomProgressBar(QWidget* dialog);

// A box that stays disabled or read-only shows the button face, as a locked box does.
void ShowAsButtonFace(QWidget* box);

}  // namespace DialogControls
