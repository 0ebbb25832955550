/*
 * Puts errors built by the named factories through one loop that checks number, source and text.
 * The text is the number, a colon and fixed words; a detail such as a file name follows a second
 * colon.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/AppError.h"

namespace {

// The classic failures every operation raises by name, as the user reads them.
TEST(AppError, NamedFailuresCarryTheirNumberAndWords) {
    const struct {
        AppError error;
        int32_t number;
        const char* message;
    } cases[] = {
        {AppError::InvalidArgument("x"), ErrorNumber::InvalidArgument,
         "5: Invalid procedure call or argument"},
        {AppError::Overflow("x"), ErrorNumber::Overflow, "6: Overflow"},
        {AppError::OutOfMemory("x"), ErrorNumber::OutOfMemory, "7: Out of memory"},
        {AppError::OutOfMemory("x", "big.bmp"), 7, "7: Out of memory: big.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.Number, c.number) << c.message;
        EXPECT_EQ(c.error.Source, "x");
        EXPECT_EQ(c.error.Message(), c.message);
        // what() must give the same text as Message(), number included.
        EXPECT_EQ(std::string(c.error.what()), c.message);
    }
}

}  // namespace
