#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

// Font files made for a test by tests/support/rename_font.py (fontTools, Debian's
// python3-fonttools): a copy of a font under another family, or a collection.
inline void MakeFont(const std::string& sourceDir, const std::vector<std::string>& args) {
    QStringList list{QString::fromStdString(sourceDir + "/tests/support/rename_font.py")};
    for (const std::string& a : args) {
        list << QString::fromStdString(a);
    }
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), list);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << "python3-fonttools is needed (scripts/setup.sh installs "
                                        "it): "
                                     << process.readAllStandardError().toStdString();
}
