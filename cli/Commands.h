#pragma once

#include <QStringList>

// The verbs of glyphwright-cli. Each takes the words after the verb and returns the exit code.
int RunExport(const QStringList& words);
int RunBitmaps(const QStringList& words);
int RunToC(const QStringList& words);
int RunInfo(const QStringList& words);
int RunExtract(const QStringList& words);
int RunRender(const QStringList& words);
int RunRuntime(const QStringList& words);
int RunCharset(const QStringList& words);
int RunFit(const QStringList& words);
int RunNew(const QStringList& words);
int RunSet(const QStringList& words);
