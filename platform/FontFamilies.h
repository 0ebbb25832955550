#pragma once

#include <QString>
#include <QStringList>

// The typefaces installed for the screen, each family once under its own name, sorted without
// regard to case. The font database names a family that several foundries provide
// "Family [Foundry]", once per foundry; each of those faces may hold only some of the styles
// (one foundry's "Nimbus Sans" is italic only), so the family is offered once and the font
// system picks the face that has the styles asked for, as the platform's own font chooser does.
namespace FontFamilies {

QStringList Installed();

// The family name of a font database entry: "Nimbus Sans [URW ]" gives "Nimbus Sans".
QString WithoutFoundry(const QString& entry);

}  // namespace FontFamilies
