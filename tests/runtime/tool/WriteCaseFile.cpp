// Writes the comparison table with the core renderer's results for the C harness
// (compare_cases.c), which runs it on the host and, built for ARM, under emulation.
#include <cstdio>
#include <exception>

#include "../RuntimeCases.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: runtime_cases CASE_FILE\n");
        return 2;
    }
    try {
        TempDir dir;
        const RuntimeCaseTable table = BuildRuntimeCases(dir.Path().string());
        const std::string bytes = CaseFile(table);
        WriteBytes(argv[1], bytes);
        if (ReadBytes(argv[1]) != bytes) {
            std::fprintf(stderr, "runtime_cases: could not write the case file\n");
            return 1;
        }
        std::printf("runtime_cases: %zu fonts, %zu cases\n", table.Fonts.size(),
                    table.Cases.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "runtime_cases: %s\n", error.what());
        return 1;
    }
    return 0;
}
