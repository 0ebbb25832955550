// Placeholder until the measurement lands.
#include "model/AppError.h"
#include "model/Lettrix.h"

namespace {
[[noreturn]] void NotYet() { throw AppError(ErrorNumber::InvalidArgument, "Lettrix", "Not available yet"); }
}  // namespace

void Lettrix::CalculateMetrics() { NotYet(); }
int16_t Lettrix::GetDefaultWidth() { NotYet(); }
int16_t Lettrix::DefaultWidth() { NotYet(); }
int16_t Lettrix::DefaultHeight() { NotYet(); }
int16_t Lettrix::LineSep() { NotYet(); }
int16_t Lettrix::GetFontHeight() { NotYet(); }
int16_t Lettrix::GetFontTop() { NotYet(); }
int16_t Lettrix::QebDefaultWidth() { NotYet(); }
int16_t Lettrix::QebDefaultHeight() { NotYet(); }
int16_t Lettrix::QebMaxCharWidth() const { NotYet(); }
int16_t Lettrix::QebMaxCharHeight() const { NotYet(); }
std::string Lettrix::QebCharWidths() const { NotYet(); }
std::string Lettrix::CharLeftIndents() const { NotYet(); }
std::string Lettrix::CharRightIndents() const { NotYet(); }
