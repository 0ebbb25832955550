#include "ui/frmGetText.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/Ansi.h"
#include "ui/Twips.h"

namespace {

// The note names the code page in use, since that is what decides.
QString RefusedNote() {
    return QStringLiteral("Only %1 characters can be used in a font.").arg(Ansi::PageName());
}

constexpr const char* FullNote = "The text is limited to 512 characters.";

// The text box's length counts a line break as two characters, CR LF, as the text is kept.
int HeldLength(const QString& text) {
    int length = 0;
    for (const QChar c : text) {
        length += (c == QChar::ParagraphSeparator || c == QLatin1Char('\n')) ? 2 : 1;
    }
    return length;
}

// A multi-line box that lets in only what the code page in use can hold and what fits the limit,
// whichever way the text arrives: typed, pasted, dropped or composed.
class TextBox : public QPlainTextEdit {
  public:
    TextBox(QLabel* notice, QWidget* parent) : QPlainTextEdit(parent), notice_(notice) {
        connect(this, &QPlainTextEdit::textChanged, notice_, &QLabel::clear);
    }

    // The document as the user sees it, without the replacements toPlainText makes.
    QString Held() const {
        QString raw = document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return raw;
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = Inserted(event);
        if (!typed.isEmpty()) {
            if (!Ansi::IsRepresentable(typed)) {
                Refuse(RefusedNote());
                return;
            }
            if (Room() < HeldLength(typed)) {
                Refuse(QString::fromLatin1(FullNote));
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (source == nullptr || !source->hasText()) {
            return;
        }
        QString text = source->text();
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (!Ansi::IsRepresentable(text)) {
            Refuse(RefusedNote());
            return;
        }
        // What does not fit is cut off, and the user is told.
        const int room = Room();
        int used = 0;
        int count = 0;
        while (count < text.size() && used + HeldLength(text.mid(count, 1)) <= room) {
            used += HeldLength(text.mid(count, 1));
            ++count;
        }
        if (count > 0) {
            textCursor().insertText(text.left(count));
            ensureCursorVisible();
        }
        if (count < text.size()) {
            Refuse(QString::fromLatin1(FullNote));
        }
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        const QString committed = event->commitString();
        if (!committed.isEmpty()) {
            if (!Ansi::IsRepresentable(committed)) {
                Refuse(RefusedNote());
                return;
            }
            if (Room() < HeldLength(committed)) {
                Refuse(QString::fromLatin1(FullNote));
                return;
            }
        }
        QPlainTextEdit::inputMethodEvent(event);
    }

  private:
    // The text a key would insert: printable characters and line breaks; "" for the rest.
    static QString Inserted(const QKeyEvent* event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            return QStringLiteral("\n");
        }
        const QString text = event->text();
        if (text.isEmpty() || text.at(0).category() == QChar::Other_Control) {
            return QString();
        }
        return text;
    }

    int Room() const {
        const int selected = HeldLength(textCursor().selectedText());
        return frmGetText::MaxLength - (HeldLength(Held()) - selected);
    }

    void Refuse(const QString& note) { notice_->setText(note); }

    QLabel* notice_;
};

}  // namespace

frmGetText::frmGetText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmGetText"));
    setModal(true);
    setFixedSize(Twips::ToPixels(4695), Twips::ToPixels(3735));

    lblNotice_ = new QLabel(this);
    lblNotice_->setObjectName(QStringLiteral("lblNotice"));
    lblNotice_->setWordWrap(true);
    lblNotice_->setGeometry(6, 202, 136, 44);

    auto* text = new TextBox(lblNotice_, this);
    txtText_ = text;
    txtText_->setObjectName(QStringLiteral("txtText"));
    txtText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtText_->setTabChangesFocus(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    txtText_->setFont(font);
    txtText_->setGeometry(0, 0, width(), 192);

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("fraFrames(0)"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 195, width(), 4);

    // Neither button is the default: Enter in the text box starts a new line. A focused
    // button still takes Enter (keyPressEvent).
    cmdOk_ = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdCommands(0)"));
    cmdOk_->setAutoDefault(false);
    cmdOk_->setGeometry(148, 212, 77, 25);
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCommands(1)"));
    cmdCancel_->setAutoDefault(false);
    cmdCancel_->setGeometry(230, 212, 77, 25);

    connect(cmdOk_, &QPushButton::clicked, this, &frmGetText::OnOk);
    // Esc reaches QDialog::reject as well.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGetText::showEvent(QShowEvent* event) {
    if (!activated_) {
        activated_ = true;
        setWindowTitle(Ansi::FromAnsi(Title));
        QString shown = Ansi::FromAnsi(Text);
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        txtText_->setPlainText(shown);
        lblNotice_->clear();
        txtText_->setFocus();
    }
    QDialog::showEvent(event);
}

void frmGetText::keyPressEvent(QKeyEvent* event) {
    // Buttons that are not auto-default pass Enter on to the dialog; the focused one takes it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void frmGetText::OnOk() {
    QString held = static_cast<TextBox*>(txtText_)->Held();
    held.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    bool ok = true;
    std::string bytes = Ansi::ToAnsi(held, &ok);
    if (!ok) {
        lblNotice_->setText(RefusedNote());
        return;
    }
    Text = std::move(bytes);
    accept();
}
