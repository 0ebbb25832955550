#pragma once

#include <functional>

#include "model/AppError.h"

// The number of the AppError the action throws, 0 when it throws none.
inline int ErrorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& error) {
        return error.Number;
    }
    return 0;
}
