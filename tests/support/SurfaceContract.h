#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "model/Surface.h"

// What every Surface must do for its callers (measurement, strip drawing, encoders, previews),
// as one suite that runs against each implementation.
//
// The factory returns a fresh surface whose current font draws visible ink for the letters
// A-Z and a-z. To run the suite for an implementation, in one .cpp of a test binary:
//
//     #include "support/SurfaceContract.h"
//     INSTANTIATE_SURFACE_CONTRACT(Fake, [] { return std::make_unique<FakeSurface>(); });
//
// The tests are named Fake/SurfaceContract.<test>/0.
struct SurfaceFactory {
    std::function<std::unique_ptr<Surface>()> Make;

    // Names the parameter in test output instead of dumping the function object's bytes.
    friend void PrintTo(const SurfaceFactory&, std::ostream* os) { *os << "surface factory"; }
};

class SurfaceContract : public ::testing::TestWithParam<SurfaceFactory> {
  protected:
    std::unique_ptr<Surface> Make() const { return GetParam().Make(); }
};

// Pulls the contract's tests into the binary that instantiates it (they live in the support
// library, which a linker would otherwise leave out).
int LinkSurfaceContract();

#define INSTANTIATE_SURFACE_CONTRACT(prefix, factory)                                              \
    INSTANTIATE_TEST_SUITE_P(prefix, SurfaceContract, ::testing::Values(SurfaceFactory{factory})); \
    [[maybe_unused]] static const int prefix##SurfaceContractLinked = LinkSurfaceContract()
