#pragma once

#include "model/MeasuringSurface.h"
#include "support/FakeSurface.h"

// A fake surface that is the font model's measuring surface for as long as it lives; the one
// before it comes back afterwards.
class MeasuringFake : public FakeSurface {
  public:
    MeasuringFake() : scope_(*this) {}

  private:
    MeasuringSurfaceScope scope_;
};
