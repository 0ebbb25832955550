// The verb table against the program built from it: each verb is listed, dispatched and
// named with its arguments in its own usage line.
#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"
#include "cli/Verbs.h"
#include "support/TempDir.h"

TEST(CliVerbs, EveryVerbOfTheTableIsListedAndAnswersItsOwnHelp) {
    TempDir folder;
    const std::string list = RunCli({"--help"}, folder.Path()).out;
    for (const Verb& verb : Verbs()) {
        SCOPED_TRACE(verb.Name);
        EXPECT_NE(list.find(std::string("\n  ") + verb.Name + " "), std::string::npos);
        const CliResult help = RunCli({verb.Name, "--help"}, folder.Path());
        EXPECT_EQ(help.code, 0) << help.err;
        std::string usage = std::string("Usage: glyphwright-cli ") + verb.Name + " [options]";
        if (*verb.Arguments != '\0') {
            usage += std::string(" ") + verb.Arguments;
        }
        EXPECT_EQ(help.out.substr(0, help.out.find('\n')), usage);
    }
}
