// The verb table against the program built from it: each verb is listed, dispatched and
// named with its arguments in its own usage line.
#include <gtest/gtest.h>

#include <algorithm>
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

// The help's list of arguments names each placeholder of the usage line whole, one a line, so
// that "<project.gwp> <NAME=VALUE...>" is never broken inside a placeholder.
TEST(CliVerbs, HelpListsEachArgumentWholeOnItsOwnLine) {
    TempDir folder;
    for (const Verb& verb : Verbs()) {
        SCOPED_TRACE(verb.Name);
        const std::string help = RunCli({verb.Name, "--help"}, folder.Path()).out;
        std::string expected = "Arguments:\n";
        const std::string arguments = verb.Arguments;
        for (size_t start = 0; start < arguments.size();) {
            const size_t end = std::min(arguments.find(' ', start), arguments.size());
            expected += "  " + arguments.substr(start, end - start) + "\n";
            start = end + 1;
        }
        const size_t at = help.find("Arguments:");
        if (arguments.empty()) {
            EXPECT_EQ(at, std::string::npos) << help;
        } else {
            ASSERT_NE(at, std::string::npos);
            std::string listed = help.substr(at);
            listed.erase(listed.find_last_not_of('\n') + 1);
            EXPECT_EQ(listed + "\n", expected);
        }
    }
}
