#pragma once

#include <QDialog>
#include <QString>

// The About box: the emblem, product name and version, description, legal notice, comments.
class frmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit frmAbout(QWidget* parent = nullptr);

    static const char* const Description;
    static const char* const LegalNotice;
    static const char* const Comments;

    // The text of lblComments: description, an empty line, the legal notice one sentence a
    // line, then the comments.
    static QString CommentsText();
};
