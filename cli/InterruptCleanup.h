#pragma once

// An interrupted run (SIGINT, SIGTERM, SIGHUP) removes the temporary files it was writing and
// then ends as the signal would have ended it, so nothing half-written stays behind and the
// caller still sees the signal. A kill that cannot be caught leaves temporaries whose names
// carry SafeFile::kTempMark.
void RemoveTemporariesOnInterrupt();
