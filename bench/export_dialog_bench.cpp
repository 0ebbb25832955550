// Exporting the default project from the export dialog, from the click on "Ok" to the closed
// dialog, with the messages answered by a fake: measuring, drawing, encoding and writing the
// QEB file, and in the second case its C header and source as well. Goal: 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "ui/FakeChoosers.h"
#include "ui/frmExport.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for the written files and the settings, the current one meanwhile, since
// the proposed names have no folder.
class Workplace {
  public:
    Workplace() : folder_(fs::temp_directory_path() / "glyphwright_export_dialog_bench") {
        fs::create_directories(folder_);
        previous_ = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(folder_.string()));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((folder_ / "settings").string()));
    }
    ~Workplace() {
        QDir::setCurrent(previous_);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    Workplace(const Workplace&) = delete;
    Workplace& operator=(const Workplace&) = delete;

  private:
    fs::path folder_;
    QString previous_;
};

void ExportFromDialog(benchmark::State& state, bool cFiles) {
    Workplace workplace;
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix project;
    FakeFeedback feedback;
    FakeFileChooser chooser;
    for (auto _ : state) {
        state.PauseTiming();
        project.Obsolete = true;  // measured afresh, as after a change of face
        feedback.messages.clear();
        auto dialog = std::make_unique<frmExport>();
        dialog->SetLettrix(&project);
        dialog->SetFeedback(&feedback);
        dialog->SetFileChooser(&chooser);
        dialog->show();
        QApplication::processEvents();
        dialog->findChild<QCheckBox*>("chkQEBCFile")->setChecked(cFiles);
        dialog->findChild<QCheckBox*>("chkSplit")->setChecked(cFiles);
        auto* ok = dialog->findChild<QPushButton*>("cmdCommands(1)");
        state.ResumeTiming();

        ok->click();

        state.PauseTiming();
        if (dialog->isVisible()) {
            state.SkipWithError("the dialog stayed open");
            break;
        }
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["messages"] = static_cast<double>(feedback.messages.size());
}

BENCHMARK_CAPTURE(ExportFromDialog, QebFile, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportFromDialog, QebAndSplitCFiles, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Glyphwright");
    QApplication::setOrganizationName("Glyphwright");
    return RunBenchmarks(argc, argv);
}
