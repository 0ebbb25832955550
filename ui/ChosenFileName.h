#pragma once

#include <QString>

// The name a file chooser hands back for what the user typed or picked, as the platform's
// classic choosers do it: a name that exists is taken as it stands ("junk1" stays "junk1");
// otherwise a name without an extension gets the default one (".gwp").
namespace ChosenFileName {

QString WithDefaultExtension(const QString& path, const QString& defaultExt);

// A filter pattern as this platform's chooser needs it: "*.*" matches every file only as "*",
// since names without an extension have no dot.
QString Pattern(const QString& pattern);

}  // namespace ChosenFileName
