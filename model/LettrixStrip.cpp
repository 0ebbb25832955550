// Placeholder until the strip rendering lands.
#include "model/AppError.h"
#include "model/Lettrix.h"

namespace {
[[noreturn]] void NotYet() { throw AppError(ErrorNumber::InvalidArgument, "Lettrix", "Not available yet"); }
}  // namespace

void Lettrix::QebGenerateBitmap(Surface&, int16_t, int16_t, bool) { NotYet(); }
void Lettrix::QebGenerateMask(Surface&, int16_t, int16_t, bool) { NotYet(); }
int16_t Lettrix::QebGetBitmapWidth() { NotYet(); }
int16_t Lettrix::QebGetBitmapHeight(bool) { NotYet(); }
int16_t Lettrix::QebGetMaskWidth() { NotYet(); }
int16_t Lettrix::QebGetMaskHeight() { NotYet(); }
