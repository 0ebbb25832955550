// Runs glyphwright-cli extract on files with QEB fonts embedded between other bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CliRun.h"
#include "support/QebBytes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Builds a file with three QEB fonts between other bytes, runs the tool's extract command on it in
// a temporary folder, and checks the list, the saved files, the messages and the exit codes. SetUp
// notes where each font starts, and the tests hold these offsets and the fonts' exact bytes
// against what the tool reports and saves. Folder contents are compared as whole sets of relative
// paths, so an unexpected file fails a test just as a missing one does. A run that fails is
// expected to exit with 1, wrong usage with 2, while a list with nothing in it is a success.
std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(fs::relative(entry.path(), folder).string());
    }
    return names;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Font(const std::string& name, uint8_t size, const std::string& data) {
    QebBytes font;
    font.Name = name;
    font.FontSize = size;
    font.Data = data;
    return font.Build();
}

// A program with three fonts among other bytes, and near misses before them: two fonts of one
// name, one whose name holds a "/" and a Windows-1252 letter.
class CliExtractTest : public testing::Test {
  protected:
    void SetUp() override {
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end; 9 takes in the literal's closing zero as well. "QE" before a zero and "QEBx" come
        // close to the start of a font without being one.
        const std::string program = std::string("\x01QE\0junk", 9) + first + "QEBx" + second +
                                    std::string(7, '\xFF') + third + "tail";
        // The search is for all bytes of a font. The first and third share name and size but not
        // their data, so each search finds its own place.
        firstAt = program.find(first);
        secondAt = program.find(second);
        thirdAt = program.find(third);
        WriteBytes(dir.File("prog.fxe"), program);
    }

    // The input is handed to the program on standard input; the test that reads /dev/stdin depends
    // on it.
    CliResult Run(const std::vector<std::string>& args, const std::string& input = {}) const {
        return RunCli(args, dir.Path(), {}, input);
    }
    std::string Read(const std::string& name) const { return ReadBytes(dir.File(name)); }

    TempDir dir;
    // First and third are alike in name and size on purpose, to make their file names clash; the
    // data tells which of them was saved.
    const std::string first = Font("Arial", 12, "first");
    const std::string second = Font("A/B\xE9", 9, "second font");
    const std::string third = Font("Arial", 12, "third");
    size_t firstAt = 0;
    size_t secondAt = 0;
    size_t thirdAt = 0;
};

TEST_F(CliExtractTest, ListsTheFontsInFileOrder) {
    const CliResult text = Run({"extract", "prog.fxe", "--list"});
    ASSERT_EQ(text.code, 0) << text.err;
    // A header line, then one aligned row per font (the numbers right-aligned in columns as
    // wide as the file's length needs, the name last); the name in the terminal's UTF-8.
    const struct {
        std::string name;
        size_t offset;
        size_t size;
    } rows[] = {{"Arial 12", firstAt, first.size()},
                {"A/B\xC3\xA9 9", secondAt, second.size()},
                {"Arial 12", thirdAt, third.size()}};
    // The pattern leaves the number of blanks open, since the width of the columns depends on the
    // file's length. The names go in unescaped, which works because none holds a character special
    // to regular expressions.
    std::string pattern = "Offset  Size  Font name\n";
    for (const auto& row : rows) {
        pattern += " *" + std::to_string(row.offset) + " +" + std::to_string(row.size) + "  " +
                   row.name + "\n";
    }
    // Anchored at both ends, so an extra row or a stray message in the output also fails.
    const QRegularExpression expected(
        QRegularExpression::anchoredPattern(QString::fromStdString(pattern)));
    EXPECT_TRUE(expected.match(QString::fromStdString(text.out)).hasMatch()) << text.out;
    // Printed in one pass, the columns are aligned from the first row on.
    const std::string firstRow = text.out.substr(text.out.find('\n') + 1);
    // The pattern would accept crooked columns. Here the name in the first row must start at the
    // same position as its heading in the line above.
    EXPECT_EQ(firstRow.find("Arial 12"), text.out.find("Font name")) << text.out;

    const CliResult json = Run({"extract", "prog.fxe", "--list", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    QJsonParseError error;
    const QJsonArray listed =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
    // Fatal, as the loop goes on to read three elements by index.
    ASSERT_EQ(listed.size(), 3) << json.out;
    for (int i = 0; i < 3; ++i) {
        const QJsonObject row = listed[i].toObject();
        EXPECT_EQ(row["Name"].toString().toStdString(), rows[i].name) << i;
        EXPECT_EQ(row["Offset"].toInteger(), static_cast<qint64>(rows[i].offset)) << i;
        EXPECT_EQ(row["Size"].toInteger(), static_cast<qint64>(rows[i].size)) << i;
    }
    // With --list nothing is saved.
    EXPECT_EQ(Files(dir.Path()), std::set<std::string>{"prog.fxe"});
}

TEST_F(CliExtractTest, SavesEveryFontUnderItsOwnName) {
    // The folder is made first, because extract does not create it: a missing one is refused with
    // "Path not found" in the test of failures.
    fs::create_directory(dir.Path() / "out");
    const CliResult result = Run({"extract", "prog.fxe", "-o", "out"});
    ASSERT_EQ(result.code, 0) << result.err;
    // The slash cannot stand in a file name and becomes "_", and the Windows-1252 byte E9 becomes
    // the UTF-8 bytes C3 A9. So "A/B\xE9" in size 9 is saved as "A_Bé 9.qeb".
    const std::string secondName = "A_B\xC3\xA9 9.qeb";
    EXPECT_EQ(Read("out/Arial 12.qeb"), first);
    EXPECT_EQ(Read("out/" + secondName), second);
    EXPECT_EQ(Read("out/Arial 12 (2).qeb"), third);  // the first is not overwritten
    EXPECT_EQ(Files(dir.Path() / "out"),
              (std::set<std::string>{"Arial 12.qeb", secondName, "Arial 12 (2).qeb"}));
    EXPECT_TRUE(Has(result.out, "out/Arial 12 (2).qeb")) << result.out;
}

TEST_F(CliExtractTest, OffsetPicksTheFontsToSave) {
    const CliResult result =
        Run({"extract", "prog.fxe", "--offset", std::to_string(thirdAt), "--json"});
    ASSERT_EQ(result.code, 0) << result.err;
    // The third font alone gets the plain name. The "(2)" comes from a clash among the fonts being
    // saved, not from its place in the program.
    EXPECT_EQ(Read("Arial 12.qeb"), third);
    EXPECT_EQ(Files(dir.Path()), (std::set<std::string>{"prog.fxe", "Arial 12.qeb"}));
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).array();
    ASSERT_EQ(rows.size(), 1) << result.out;
    EXPECT_EQ(rows[0].toObject()["File"].toString(), QStringLiteral("Arial 12.qeb"));

    // One offset is right and the other lies one byte inside the same font; a single wrong offset
    // fails the run. The file saved above already exists, so --force keeps that from being the
    // cause of the failure.
    const CliResult notAFont = Run({"extract", "prog.fxe", "--offset", std::to_string(thirdAt),
                                    "--offset", std::to_string(thirdAt + 1), "--force"});
    EXPECT_EQ(notAFont.code, 1);
    EXPECT_TRUE(Has(notAFont.err, "No QEB font starts at offset " + std::to_string(thirdAt + 1)))
        << notAFont.err;
}

TEST_F(CliExtractTest, ReplacesAnExistingFileOnlyWithForce) {
    // A long old file: if forced saving wrote over its start without cutting it to length, the
    // bytes left behind would show in the comparison below.
    const std::string longer(500, 'x');
    WriteBytes(dir.File("Arial 12 (2).qeb"), longer);

    const CliResult refused = Run({"extract", "prog.fxe"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(Has(refused.err, "Arial 12 (2).qeb")) << refused.err;
    EXPECT_TRUE(Has(refused.err, "--force")) << refused.err;
    EXPECT_EQ(Read("Arial 12 (2).qeb"), longer);
    // The clash concerns the last of the three fonts, yet the first two are not there either, so
    // existing files have to be found before the first one is written.
    EXPECT_EQ(Files(dir.Path()), (std::set<std::string>{"prog.fxe", "Arial 12 (2).qeb"}));

    const CliResult forced = Run({"extract", "prog.fxe", "--force"});
    ASSERT_EQ(forced.code, 0) << forced.err;
    EXPECT_EQ(Read("Arial 12 (2).qeb"), third);
    EXPECT_EQ(Read("Arial 12.qeb"), first);
}

TEST_F(CliExtractTest, FailuresExitOneAndWriteNothing) {
    // The 17 bytes leave out the closing zero. They begin as a font does but are far too short to
    // hold one.
    WriteBytes(dir.File("plain.bin"), std::string("QEB\0 no font here", 17));
    // Five 76-byte headers claiming 2 GiB each, and a real font whose size field runs past the
    // file's end: none of them is there to be copied, so none is found (nothing padded).
    QebBytes claim;
    claim.Chars.clear();
    claim.Data.clear();
    claim.FileSizeField = 2147483647;
    WriteBytes(dir.File("claims.bin"),
               claim.Build() + claim.Build() + claim.Build() + claim.Build() + claim.Build());
    std::string damaged = Font("Damaged", 8, "data");
    // Offset 40 holds the font's size in four bytes, lowest first. It is set to one more than the
    // file has, the smallest overrun there is.
    QebBytes::PutLE(damaged, 40, static_cast<uint32_t>(damaged.size() + 1), 4);
    WriteBytes(dir.File("damaged.bin"), damaged);
    // A FIFO would wait for a writer for ever.
    ASSERT_EQ(mkfifo(dir.File("pipe.fxe").c_str(), 0600), 0);
    // A font file of its own name, offset 0: saving it over itself would destroy the source.
    const std::string own = Font("Own", 10, "own data");
    WriteBytes(dir.File("Own 10.qeb"), own);
    // A folder where the third font should go cannot be replaced even with --force. It has to be
    // noticed before the first font is saved, or the folder's content would change.
    fs::create_directory(dir.Path() / "Arial 12 (2).qeb");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"extract", "plain.bin"}, "No QEB fonts could be located in file\nplain.bin\n"},
        {{"extract", "missing.fxe"}, "53: File not found"},
        {{"extract", "missing.fxe", "--list"}, "53: File not found"},
        {{"extract", "prog.fxe", "-o", "no/such"}, "Path not found"},
        {{"extract", "claims.bin"}, "No QEB fonts could be located in file\nclaims.bin\n"},
        {{"extract", "damaged.bin", "--force"}, "No QEB fonts could be located"},
        {{"extract", "pipe.fxe", "--list"}, "not a regular file): pipe.fxe"},
        {{"extract", "pipe.fxe"}, "not a regular file): pipe.fxe"},
        {{"extract", "Own 10.qeb", "--force"}, "would replace the file it is extracted from"},
        {{"extract", "prog.fxe", "--force"}, "Path/File access error: Arial 12 (2).qeb"},
    };
    // Taken once for all cases, since none of them may add or remove a file.
    const std::set<std::string> before = Files(dir.Path());
    for (const auto& c : cases) {
        const CliResult result = Run(c.args);
        EXPECT_EQ(result.code, 1) << c.args[1] << ": " << result.err;
        EXPECT_TRUE(Has(result.err, c.message)) << c.args[1] << ": " << result.err;
        EXPECT_EQ(Files(dir.Path()), before) << c.args[1];
    }
    // The sets compare names alone, so the content of the font that was nearly saved over itself
    // is checked here.
    EXPECT_EQ(Read("Own 10.qeb"), own);
    const CliResult claims = Run({"extract", "claims.bin", "--list"});
    EXPECT_EQ(claims.code, 0) << claims.err;
    // An empty list prints nothing at all, not even the header line; with --json it is an empty
    // array, so the output still parses.
    EXPECT_EQ(claims.out, "");

    // Listing nothing is no failure: the list is empty.
    const CliResult empty = Run({"extract", "plain.bin", "--list", "--json"});
    EXPECT_EQ(empty.code, 0) << empty.err;
    EXPECT_EQ(empty.out, "[]\n");
    EXPECT_TRUE(Has(empty.err, "No QEB fonts could be located in file"));
}

// A pipe holds no file to copy from: refused before anything is written, so a good font is
// never replaced by what a pipe could not give.
TEST_F(CliExtractTest, RefusesAPipeBeforeWritingAnything) {
    const std::string program = Read("prog.fxe");
    // A good font already stands under the name the first one would get. With --force it could be
    // replaced, so its bytes are compared after each run.
    WriteBytes(dir.File("Arial 12.qeb"), first);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"extract", "/dev/stdin", "--force"},
          {"extract", "/dev/stdin", "--list"},
          {"extract", "/dev/stdin", "--list", "--json"}}) {
        const CliResult result = Run(args, program);
        EXPECT_EQ(result.code, 1) << args.back() << ": " << result.err;
        EXPECT_TRUE(Has(result.err, "not a regular file): /dev/stdin")) << result.err;
        // Not even the header line or an empty JSON array may appear, as either would pass for a
        // list without fonts.
        EXPECT_EQ(result.out, "") << args.back();
        EXPECT_EQ(Files(dir.Path()), (std::set<std::string>{"prog.fxe", "Arial 12.qeb"}));
        EXPECT_EQ(Read("Arial 12.qeb"), first);
    }
}

TEST_F(CliExtractTest, WrongUsageExitsTwo) {
    // --list saves nothing, so the options that steer saving are refused beside it. An offset must
    // be a number and not negative, and the folder's name may not be empty.
    const std::vector<std::vector<std::string>> cases = {
        {"extract"},
        {"extract", "prog.fxe", "prog.fxe"},
        {"extract", "prog.fxe", "--offset", "x"},
        {"extract", "prog.fxe", "--offset", "-1"},
        {"extract", "prog.fxe", "--list", "-o", "."},
        {"extract", "prog.fxe", "--list", "--force"},
        {"extract", "prog.fxe", "-o", ""},
        {"extract", "prog.fxe", "--bogus"},
    };
    for (const auto& args : cases) {
        const CliResult result = Run(args);
        EXPECT_EQ(result.code, 2) << args.size() << ": " << result.err;
        // Each message has to point to the command's help.
        EXPECT_TRUE(Has(result.err, "extract --help")) << result.err;
    }
    EXPECT_EQ(Files(dir.Path()), std::set<std::string>{"prog.fxe"});
    // Help that was asked for is no error: it exits with 0 and goes to standard output.
    const CliResult help = Run({"extract", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(Has(help.out, "--force"));
}

}  // namespace
