#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <new>
#include <set>
#include <vector>

#include "cli/CliFeedback.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/VerbParser.h"
#include "model/AppError.h"
#include "model/Version.h"
#include "output/FontExtractor.h"
#include "output/FontScanner.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"

namespace {

// One font to save and the file it goes to.
struct Saving {
    const FoundFont* font;
    QString file;  // for display and the file system, before encoding
};

QString ShownText(const std::string& ansi) {
    QString shown;
    for (const QChar c : Ansi::FromAnsi(ansi)) {
        // A stray control character would move the terminal's cursor, not show itself.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

// The extractor dialog proposes "NAME SIZE.qeb" with "/" made "_", so the name never points
// into another folder; the same rule here, plus the characters Windows refuses in a name.
QString FileNameFor(const FoundFont& font) {
    QString name = Ansi::FromAnsi(font.Text);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
#ifdef Q_OS_WIN
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("\\:*?\"<>|").contains(c)) {
            c = QLatin1Char('_');
        }
    }
#endif
    return name;
}

// Two fonts of one name (the same face and size stored twice) must not land in one file:
// the second becomes "NAME SIZE (2).qeb", the third " (3)" and so on.
std::vector<Saving> PlanFiles(const std::vector<const FoundFont*>& fonts, const QDir& folder) {
    std::vector<Saving> plan;
    std::set<QString> taken;
    for (const FoundFont* font : fonts) {
        const QString stem = FileNameFor(*font);
        QString name = stem + QStringLiteral(".qeb");
        for (int n = 2; taken.count(name) != 0; ++n) {
            name = QStringLiteral("%1 (%2).qeb").arg(stem).arg(n);
        }
        taken.insert(name);
        plan.push_back({font, folder.path() == QStringLiteral(".") ? name : folder.filePath(name)});
    }
    return plan;
}

QJsonObject JsonRow(const FoundFont& font) {
    QJsonObject row;
    row.insert(QStringLiteral("Name"), Ansi::FromAnsi(font.Text));
    row.insert(QStringLiteral("Offset"), static_cast<qint64>(font.Offset));
    row.insert(QStringLiteral("Size"), static_cast<qint64>(font.Size));
    return row;
}

QString JsonText(const QJsonArray& rows) {
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented)).trimmed();
}

// Aligned columns: the name left, the numbers right, as the dialog's list shows them.
class Table {
  public:
    explicit Table(const std::vector<const FoundFont*>& fonts) {
        for (const FoundFont* font : fonts) {
            name_ = std::max(name_, ShownText(font->Text).size());
            offset_ = std::max(offset_, QString::number(font->Offset).size());
            size_ = std::max(size_, QString::number(font->Size).size());
        }
    }
    QString Header(bool withFile) const {
        return Line(QStringLiteral("Font name"), QStringLiteral("Offset"), QStringLiteral("Size"),
                    withFile ? QStringLiteral("File") : QString());
    }
    QString Row(const FoundFont& font, const QString& file = QString()) const {
        return Line(ShownText(font.Text), QString::number(font.Offset), QString::number(font.Size),
                    file);
    }

  private:
    QString Line(const QString& name, const QString& offset, const QString& size,
                 const QString& file) const {
        QString line = name.leftJustified(name_) + QStringLiteral("  ") +
                       offset.rightJustified(offset_) + QStringLiteral("  ") +
                       size.rightJustified(size_);
        if (!file.isEmpty()) {
            line += QStringLiteral("  ") + file;
        }
        return line;
    }
    qsizetype name_ = QStringLiteral("Font name").size();
    qsizetype offset_ = QStringLiteral("Offset").size();
    qsizetype size_ = QStringLiteral("Size").size();
};

}  // namespace

int RunExtract(const QStringList& words) {
    VerbParser cli(
        QStringLiteral("extract"),
        QStringLiteral(
            "Finds the QEB fonts stored byte for byte inside another file (a GP32 program, "
            ".gxb or .fxe, say; not compressed, not encrypted) and saves each as \"NAME "
            "SIZE.qeb\" in the current folder or the one given with -o; a \"/\" in the name "
            "becomes \"_\", and a second font of the same name becomes \"NAME SIZE (2).qeb\".\n"
            "--list prints the fonts found (name, offset, size) and writes nothing; it succeeds "
            "with an empty list when the file holds no font. Saving prints each font and its "
            "file as it is written, and fails when no font is found.\n"
            "--offset picks fonts by the offsets listed; an offset where no font starts fails "
            "and nothing is written.\n"
            "Existing files are replaced only with --force: without it, each existing file is "
            "reported and none of the fonts is written. The scanned file itself is never "
            "replaced. Each file is written whole or not at all; a failure stops the saving, "
            "and the fonts saved before it stay."),
        QStringLiteral("<file>"));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Print the fonts found; write nothing."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The folder to save the fonts in."),
                                    QStringLiteral("folder"));
    const QCommandLineOption offsets(QStringLiteral("offset"),
                                     QStringLiteral("Only the font at this offset (repeatable)."),
                                     QStringLiteral("N"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace existing files."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print one JSON array, texts in UTF-8."));
    for (const auto& option : {list, output, offsets, force, json}) {
        cli.Add(option);
    }
    if (const auto done = cli.Parse(words, 1)) {
        return *done;
    }
    if (cli.IsSet(list) && (cli.IsSet(output) || cli.IsSet(force))) {
        return cli.UsageError(
            QStringLiteral("--list writes nothing; -o and --force are for "
                           "saving"));
    }
    if (cli.IsSet(output) && cli.Value(output).isEmpty()) {
        return cli.UsageError(QStringLiteral("--output needs a folder"));
    }
    std::set<int64_t> picked;
    for (const QString& value : cli.Parser().values(offsets)) {
        bool isNumber = false;
        const qlonglong offset = value.toLongLong(&isNumber);
        if (!isNumber || offset < 0) {
            return cli.UsageError(
                QStringLiteral("--offset takes a byte position (0 or more), not '%1'").arg(value));
        }
        picked.insert(offset);
    }

    CliFeedback feedback;
    const std::string source = PathText::ToSystem(cli.Positionals().first());
    const QDir folder(cli.IsSet(output) ? cli.Value(output) : QStringLiteral("."));
    if (!cli.IsSet(list) && !QFileInfo(folder.path()).isDir()) {
        feedback.Error(Version::AppTitle(),
                       AppError(ErrorNumber::PathNotFound, "extract",
                                "Path not found: " + PathText::ToSystem(folder.path()))
                           .Message());
        return ExitCode::Failed;
    }

    std::vector<FoundFont> found;
    try {
        found = ScanForQebFonts(source);
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return ExitCode::Failed;
    } catch (const std::bad_alloc&) {
        feedback.Error(Version::AppTitle(), AppError::OutOfMemory("ScanForQebFonts").Message());
        return ExitCode::Failed;
    }
    if (found.empty()) {
        const std::string message = "No QEB fonts could be located in file\r\n" + source;
        if (cli.IsSet(list)) {
            feedback.Information(Version::AppTitle(), message);
            if (cli.IsSet(json)) {
                CliText::PrintOut(QStringLiteral("[]"));
            }
            return ExitCode::Ok;
        }
        feedback.Error(Version::AppTitle(), message);
        return ExitCode::Failed;
    }

    std::vector<const FoundFont*> chosen;
    for (const FoundFont& font : found) {
        if (picked.empty() || picked.count(font.Offset) != 0) {
            chosen.push_back(&font);
        }
    }
    bool missing = false;
    for (const int64_t offset : picked) {
        const bool listed = std::any_of(chosen.begin(), chosen.end(),
                                        [&](const FoundFont* f) { return f->Offset == offset; });
        if (!listed) {
            feedback.Error(Version::AppTitle(), "No QEB font starts at offset " +
                                                    std::to_string(offset) + " in file " + source);
            missing = true;
        }
    }
    if (missing) {
        return ExitCode::Failed;
    }

    const Table table(chosen);
    if (cli.IsSet(list)) {
        QJsonArray rows;
        QStringList lines{table.Header(false)};
        for (const FoundFont* font : chosen) {
            rows.append(JsonRow(*font));
            lines.append(table.Row(*font));
        }
        CliText::PrintOut(cli.IsSet(json) ? JsonText(rows) : lines.join(QLatin1Char('\n')));
        return ExitCode::Ok;
    }

    // Everything that would stop the saving is found before the first file is written.
    const std::vector<Saving> plan = PlanFiles(chosen, folder);
    bool refused = false;
    for (const Saving& saving : plan) {
        const std::string target = PathText::ToSystem(saving.file);
        if (saving.font->Size < 0) {
            feedback.Error(
                Version::AppTitle(),
                AppError(ErrorNumber::InvalidArgument, "extract",
                         "The font " + ShownText(saving.font->Text).toStdString() + " at offset " +
                             std::to_string(saving.font->Offset) + " has a negative size field (" +
                             std::to_string(saving.font->Size) + ") and cannot be extracted")
                    .Message());
            refused = true;
        } else if (CliText::SameFile(target, source)) {
            // Later fonts are read from the source, which must not change under them.
            feedback.Error(Version::AppTitle(),
                           "The font would replace the file it is extracted from: " + target);
            refused = true;
        } else if (QFileInfo(saving.file).isDir()) {
            // Found now, so the fonts before it are not written for nothing.
            feedback.Error(Version::AppTitle(),
                           AppError::FromErrno(EISDIR, "extract", target).Message());
            refused = true;
        } else if (!cli.IsSet(force) && QFileInfo::exists(saving.file)) {
            feedback.Error(Version::AppTitle(),
                           AppError(ErrorNumber::FileExists, "extract",
                                    "File already exists: " + target + " (--force replaces it)")
                               .Message());
            refused = true;
        }
    }
    if (refused) {
        return ExitCode::Failed;
    }

    const bool asJson = cli.IsSet(json);
    if (!asJson) {
        CliText::PrintOut(table.Header(true));
    }
    QJsonArray saved;
    int code = ExitCode::Ok;
    for (const Saving& saving : plan) {
        const std::string target = PathText::ToSystem(saving.file);
        try {
            ExtractQebFont(source, saving.font->Offset, saving.font->Size, target);
        } catch (const AppError& error) {
            feedback.Error(Version::AppTitle(), error.Message());
            code = ExitCode::Failed;
        } catch (const std::bad_alloc&) {
            feedback.Error(Version::AppTitle(), AppError::OutOfMemory("ExtractQebFont").Message());
            code = ExitCode::Failed;
        }
        if (code != ExitCode::Ok) {
            break;
        }
        if (asJson) {
            QJsonObject row = JsonRow(*saving.font);
            row.insert(QStringLiteral("File"), saving.file);
            saved.append(row);
        } else {
            CliText::PrintOut(table.Row(*saving.font, saving.file));
        }
    }
    if (asJson) {
        CliText::PrintOut(JsonText(saved));
    }
    if (code == ExitCode::Ok) {
        feedback.Information(Version::AppTitle(),
                             plan.size() == 1
                                 ? std::string("QEB font extracted correctly.")
                                 : std::to_string(plan.size()) + " QEB fonts extracted correctly.");
    }
    return code;
}
