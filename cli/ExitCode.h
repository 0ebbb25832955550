#pragma once

// What the tool tells its caller, as build tools do: 0 done, 1 the operation failed, 2 the
// command line was wrong.
namespace ExitCode {
constexpr int Ok = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;
// fit is a checker, and answers as checkers do: 0 everything fits, 1 findings, 2 it could not
// check (wrong usage, or an error such as a missing file).
constexpr int Findings = 1;
constexpr int CheckFailed = 2;
}  // namespace ExitCode
