#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "model/Version.h"
#include "platform/CodePages.h"

namespace {

constexpr const char* Organisation = Version::ProductName;

// Stored text is always Windows-1252, whatever code page the program uses: the store holds
// paths and names as bytes, and a change of page must not change what they read back as.
const CodePage& StorePage() {
    static const CodePage page =
        CodePages::Make(CodePages::Default).value_or(CodePage::Latin1(CodePages::Default));
    return page;
}

QString FromStore(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        text.append(
            QChar(static_cast<char16_t>(StorePage().CharOf(static_cast<unsigned char>(c)))));
    }
    return text;
}

std::string ToStore(const QString& text) {
    std::string bytes;
    for (const QChar c : text) {
        const int b = StorePage().ByteOf(c.unicode());
        if (b == CodePage::NoByte) {
            break;  // a value edited by hand: what came before the foreign character
        }
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

QString KeyPath(const std::string& section, const std::string& key) {
    return FromStore(section) + QLatin1Char('/') + FromStore(key);
}

}  // namespace

namespace SettingsStore {

std::string GetSetting(const std::string& application, const std::string& section,
                       const std::string& key, const std::string& def) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                       FromStore(application));
    const QVariant value = settings.value(KeyPath(section, key));
    if (!value.isValid()) {
        return def;
    }
    // A value edited by hand without quotes reads back as a list when it holds commas.
    const QString text = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(QLatin1Char(','))
                             : value.toString();
    return ToStore(text);
}

void SaveSetting(const std::string& application, const std::string& section, const std::string& key,
                 const std::string& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                       FromStore(application));
    settings.setValue(KeyPath(section, key), FromStore(value));
    settings.sync();
}

}  // namespace SettingsStore
