#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Edits a text (the character set, the sample text) in a fixed modal dialog. Set Title and
// Text, exec(), then read Text: "Ok" stores the edited text, "Cancel" leaves Text as given.
// Lines are joined by CR LF in Text. Characters the code page in use cannot hold are refused as
// they are typed or pasted, with a note in lblNotice.
class frmGetText : public QDialog {
    Q_OBJECT
  public:
    explicit frmGetText(QWidget* parent = nullptr);

    std::string Title;  // caption to show
    std::string Text;   // text to edit, and the result

    // Typed characters beyond this are refused; a paste is cut to fit.
    static constexpr int MaxLength = 512;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OnOk();

    QPlainTextEdit* txtText_;
    QLabel* lblNotice_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    bool activated_ = false;
};
