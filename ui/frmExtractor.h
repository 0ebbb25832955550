#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "ui/FallbackPort.h"
#include "ui/ModalDialog.h"

class BrowsePicture;
class Feedback;
class FileChooser;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class frmViewer;

// "QEB Font Extractor": scans any file for QEB fonts stored in it byte for byte, lists them
// and saves a selected one as a stand-alone .qeb file. Keeps nothing between uses.
class frmExtractor : public ModalDialog {
    Q_OBJECT
  public:
    explicit frmExtractor(QWidget* parent = nullptr);
    ~frmExtractor() override;

    // The open and save chooser (dlgFile); the Qt one unless set.
    void SetFileChooser(FileChooser* chooser);

    // Scans read this many bytes at a time, and the progress window appears only once a scan
    // has run for delayMs; tests shrink both to see a long scan on a small file.
    void SetScanPacing(size_t blockSize, int delayMs);

    // Shows the font of a row in a viewer window of its own (what a double-click does); the
    // viewer, or nothing when the font cannot be read.
    frmViewer* ViewFont(QTreeWidgetItem* item);

    // The Tools menu entry: shows a fresh dialog modally over parent.
    static void Show(QWidget* parent, Feedback* feedback = nullptr, FileChooser* chooser = nullptr);

  protected:
    void OnFirstActivation() override;

  private:
    void BuildControls();
    void OnCommand(int index);
    void ChooseAndScan();
    // False when the file could not be read through.
    bool Scan();
    void Extract();
    void RefreshExtract();

    size_t scanBlockSize_;
    int progressDelayMs_;
    FallbackPort<FileChooser> dlgFile;

    QLineEdit* txtFilename = nullptr;
    BrowsePicture* picBrowse = nullptr;
    QTreeWidget* lvwFonts = nullptr;
    QPushButton* cmdExtract = nullptr;
};
