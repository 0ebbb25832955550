#pragma once

class QWidget;

// The window a message box or chooser belongs to: the modal dialog the user is answering, else
// the active window, else the program's main window. A box with an owner is transient for it,
// so window managers keep it above that window and treat it as its dialog; a box without one
// would be a window of its own.
QWidget* DialogOwner();
