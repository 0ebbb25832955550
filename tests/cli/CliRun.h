#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What one run of the built glyphwright-cli gave back.
struct CliResult {
    int code = -1;  // -1 when the program crashed or did not end
    std::string out;
    std::string err;
};

// Runs glyphwright-cli (GW_CLI_PATH) with args in folder, with input (nothing by default) piped
// to its standard input, as a user at a shell would; env adds NAME=VALUE variables to the
// environment.
inline CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& folder,
                        const std::vector<std::pair<std::string, std::string>>& env = {},
                        const std::string& input = {}) {
    QStringList list;
    for (const auto& arg : args) {
        list.append(QString::fromStdString(arg));
    }
    QProcess process;
    if (!env.empty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : env) {
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
        }
        process.setProcessEnvironment(environment);
    }
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QStringLiteral(GW_CLI_PATH), list);
    if (!input.empty()) {
        process.write(input.data(), static_cast<qint64>(input.size()));
    }
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    CliResult result;
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}
