#include "platform/Ansi.h"

#include "platform/CodePages.h"

namespace {

// The process-wide page, like the system's own code page: every conversion at the edge reads
// it, so it lives in one slot here rather than being passed through every window.
CodePage& Slot() {
    static CodePage page = CodePages::Make(CodePages::Default).value_or(CodePage::Latin1(1252));
    return page;
}

}  // namespace

namespace Ansi {

const CodePage& Page() {
    return Slot();
}

int PageNumber() {
    return Slot().Number();
}

bool UsePage(int number) {
    auto page = CodePages::Make(number);
    if (!page) {
        return false;
    }
    Slot() = std::move(*page);
    return true;
}

QString FromAnsi(const std::string& bytes) {
    const CodePage& page = Slot();
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        // Every character of a page lies in the basic plane.
        text.append(QChar(static_cast<char16_t>(page.CharOf(static_cast<unsigned char>(ch)))));
    }
    return text;
}

std::string ToAnsi(const QString& text, bool* ok) {
    const CodePage& page = Slot();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        const int b = page.ByteOf(c.unicode());
        if (b == CodePage::NoByte) {
            if (ok != nullptr) {
                *ok = false;
            }
            return bytes;
        }
        bytes.push_back(static_cast<char>(b));
    }
    if (ok != nullptr) {
        *ok = true;
    }
    return bytes;
}

bool IsRepresentable(const QString& text) {
    bool ok = false;
    ToAnsi(text, &ok);
    return ok;
}

bool IsRepresentable(QChar c) {
    return Slot().ByteOf(c.unicode()) != CodePage::NoByte;
}

QString PageName() {
    return QStringLiteral("Windows-%1").arg(PageNumber());
}

}  // namespace Ansi
