#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "platform/Ansi.h"

namespace {

constexpr const char* Organisation = "Glyphwright";

QString KeyPath(const std::string& section, const std::string& key) {
    return Ansi::FromAnsi(section) + QLatin1Char('/') + Ansi::FromAnsi(key);
}

}  // namespace

namespace SettingsStore {

std::string GetSetting(const std::string& application, const std::string& section,
                       const std::string& key, const std::string& def) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                       Ansi::FromAnsi(application));
    const QVariant value = settings.value(KeyPath(section, key));
    if (!value.isValid()) {
        return def;
    }
    // A value edited by hand without quotes reads back as a list when it holds commas.
    const QString text = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(QLatin1Char(','))
                             : value.toString();
    return Ansi::ToAnsi(text);
}

void SaveSetting(const std::string& application, const std::string& section, const std::string& key,
                 const std::string& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                       Ansi::FromAnsi(application));
    settings.setValue(KeyPath(section, key), Ansi::FromAnsi(value));
    settings.sync();
}

}  // namespace SettingsStore
