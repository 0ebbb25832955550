// Placeholder until the project file lands.
#include "model/Lettrix.h"

bool Lettrix::Load(const std::string&, Feedback&) { return false; }
bool Lettrix::Save(Feedback&) { return false; }
