#pragma once

#include <memory>
#include <string>

#include "ui/FallbackPort.h"
#include "ui/ModalDialog.h"

class AnsiTextGuard;
class BrowsePicture;
class Feedback;
class FileChooser;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QtProgress;

// "QEB to C Converter": turns a QEB font file, or any other file, into C source. Proposes the
// C file and variable names from the source and hands the work to the C generators, which
// report their own outcome. Only the split and const options are kept between uses.
class frmConverter : public ModalDialog {
    Q_OBJECT
  public:
    explicit frmConverter(QWidget* parent = nullptr);
    ~frmConverter() override;

    // The open and save chooser (dlgFile); the Qt one unless set.
    void SetFileChooser(FileChooser* chooser);

    // The Tools menu entry: shows a fresh dialog modally over parent.
    static void Show(QWidget* parent, Feedback* feedback = nullptr, FileChooser* chooser = nullptr);

  protected:
    void OnFirstActivation() override;

  private:
    void BuildControls();
    void OnCommand(int index);
    void ChooseSource();
    void ChooseCFile();
    void ProposeNames();
    void RefreshOk();
    void Convert();
    bool MayReplace(const std::string& path);

    FallbackPort<FileChooser> dlgFile;
    std::unique_ptr<QtProgress> progress_;
    // The header the user last agreed to replace in the save chooser.
    std::string confirmedHeader_;

    QLineEdit* txtFilename = nullptr;
    QLineEdit* txtCFilename = nullptr;
    QLineEdit* txtVarName = nullptr;
    QCheckBox* chkSplit = nullptr;
    QCheckBox* chkConst = nullptr;
    QPushButton* cmdOk = nullptr;
    QProgressBar* pgbBar = nullptr;
    AnsiTextGuard* varNameGuard_ = nullptr;
};
