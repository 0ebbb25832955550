#pragma once

#include <QString>
#include <QStringList>

// How every window writes a font size: the shortest decimal text that reads back as the same
// size ("10", "9.75", "0.1189859"), without grouping, with the user's decimal separator
// ("9,75" in a German locale).
namespace FontSizeText {

QString Format(float size);

// The sizes every size list offers, in points: the toolbar's and the font chooser's.
QStringList Offered();

// The widest text Format gives for a size a surface can hold, for sizing the boxes that show it.
QString Widest();

}  // namespace FontSizeText
