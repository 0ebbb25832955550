#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include "support/TempDir.h"

// Points the per-user settings store at a fresh temporary folder for one test, so tests never
// read or write the real user's settings, and puts the default back afterwards.
class SettingsFolder {
  public:
    SettingsFolder() { Point(QString::fromStdString(dir_.Path().string())); }
    ~SettingsFolder() {
        Point(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    const TempDir& Dir() const { return dir_; }

  private:
    static void Point(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    TempDir dir_;
};
