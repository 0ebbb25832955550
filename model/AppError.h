#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The one failure type of the core: a classic error number, the operation that raised it and a
// description a user can act on. The operation that owns the message box catches it and shows
// "number: description".
class AppError : public std::runtime_error {
  public:
    AppError(int32_t number, std::string source, std::string description);

    int32_t Number;
    std::string Source;
    std::string Description;

    // "number: description", the number in signed decimal.
    std::string Message() const;

    static AppError InvalidArgument(const std::string& source);  // 5
    static AppError Overflow(const std::string& source);         // 6
    // 7 "Out of memory", followed by ": detail" when one is given.
    static AppError OutOfMemory(const std::string& source, const std::string& detail = "");
    // A failed system file operation (errno value) on path.
    static AppError FromErrno(int err, const std::string& source, const std::string& path);
};

namespace ErrorNumber {
constexpr int32_t InvalidArgument = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t BadFileName = 52;
constexpr int32_t FileNotFound = 53;
constexpr int32_t FileAlreadyOpen = 55;
constexpr int32_t DeviceIO = 57;
constexpr int32_t FileExists = 58;
constexpr int32_t DiskFull = 61;
constexpr int32_t InputPastEnd = 62;
constexpr int32_t TooManyFiles = 67;
constexpr int32_t PermissionDenied = 70;
constexpr int32_t PathFileAccess = 75;
constexpr int32_t PathNotFound = 76;
constexpr int32_t InvalidPicture = 481;
}  // namespace ErrorNumber

namespace FileErrno {
// Not a system errno value: the path names something other than a regular file (a FIFO, a
// device, a socket), which FromErrno reports as such.
constexpr int NotRegular = -2;
}  // namespace FileErrno
