#pragma once

// What the tool tells its caller, as build tools do: 0 done, 1 the operation failed, 2 the
// command line was wrong.
namespace ExitCode {
constexpr int Ok = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;
}  // namespace ExitCode
