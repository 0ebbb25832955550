#pragma once

class QString;
class QWidget;

// Stands in for a dialog that is not part of the program yet: a modal note naming it.
namespace Placeholders {

void Show(QWidget* owner, const QString& title);

}  // namespace Placeholders
