/*
 * Runs the shared surface contract against FakeSurface, made by a factory.
 */
#include <memory>

#include "support/FakeSurface.h"
#include "support/SurfaceContract.h"

INSTANTIATE_SURFACE_CONTRACT(Fake, [] { return std::make_unique<FakeSurface>(); });
