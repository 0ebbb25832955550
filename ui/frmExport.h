#pragma once

#include <memory>
#include <string>

#include "platform/QtSurface.h"
#include "ui/FallbackPort.h"
#include "ui/LettrixDialog.h"

class Feedback;
class FileChooser;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QtProgress;
class BrowsePicture;

// "Export font": writes the font as a QEB file, optionally followed by C source embedding it,
// or saves the character strip and mask as bitmaps for retouching in an image editor, which are
// read back when the QEB file of a postprocessed font is written. The dialog only reads the
// font; it keeps the C-file, split and encoding choices in the settings store.
class frmExport : public LettrixDialog {
    Q_OBJECT
  public:
    explicit frmExport(QWidget* parent = nullptr);
    ~frmExport() override;

    // The save chooser of the four browse pictures (dlgFile); the Qt one unless set.
    void SetFileChooser(FileChooser* chooser);

    // The Font menu's "&Export..." and the toolbar's "Export": shows a fresh dialog modally over
    // parent on font. True when a QEB font was written (the dialog closed after it); false when
    // the user left with "Exit" or Esc, bitmaps written or not.
    static bool Run(QWidget* parent, ::Lettrix& font, Feedback* feedback = nullptr,
                    FileChooser* chooser = nullptr);

    // Fills the controls from the font; run at the first activation.
    void PrepareExport();
    // True when the typeface is drawn with colours between the background and the ink.
    bool DetectAntialiasing();
    // The strip bitmaps, and for a masked font the mask bitmaps; true when all were written.
    bool GeneratePostprocessBitmaps();
    // The QEB file and, when asked for, its C files; true once the QEB file is written.
    bool GenerateQebFont();

    // The hidden surface the strips are drawn, loaded and encoded on.
    QtSurface& picTemp() { return picTemp_; }

  protected:
    void FillControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void BuildPostprocessArea(int width);
    void BuildQebArea(int width, int top);
    void ConnectControls();
    void ReadSettings();
    void StoreSettings();
    void OnCommand(int index);
    void ApplyModeRule();
    void ApplyCFileRule();

    // Names.
    void OnBitmapNameChanged();
    void OnQebNameChanged();
    void RefillIfBlank(QLineEdit* box);
    void Browse(int index);
    // Writes a box without the names that follow it moving along.
    void SetQuietly(QLineEdit* box, const std::string& path);
    std::string PathOf(const QLineEdit* box) const;
    void SetPath(QLineEdit* box, const std::string& path);

    // Work.
    bool Ask(const std::string& text);
    bool WriteCFiles(const std::string& qebPath);

    bool quiet_ = false;
    FallbackPort<FileChooser> dlgFile;
    std::unique_ptr<QtProgress> progress_;
    QtSurface picTemp_;

    QFrame* fraPostprocess = nullptr;
    QLabel* lblMaskFilename = nullptr;
    QLineEdit* txtBitmapFilename = nullptr;
    QLineEdit* txtMaskFilename = nullptr;
    BrowsePicture* picBrowse[4] = {};
    QLabel* lblNbBitmaps = nullptr;
    QComboBox* cbxNbBitmaps = nullptr;
    QCheckBox* chkAntialiased = nullptr;
    QRadioButton* optPostprocess = nullptr;
    QRadioButton* optQEBFont = nullptr;
    QFrame* fraQEB = nullptr;
    QLineEdit* txtQEBFilename = nullptr;
    QCheckBox* chkQEBCFile = nullptr;
    QLabel* lblQEBCFilename = nullptr;
    QLineEdit* txtQEBCFilename = nullptr;
    QCheckBox* chkSplit = nullptr;
    QCheckBox* chkRuntime = nullptr;
    QCheckBox* chkConst = nullptr;
    QRadioButton* optRLEFormat = nullptr;
    QRadioButton* optRAWFormat = nullptr;
    QProgressBar* pgbBar = nullptr;
};
