#pragma once

#include <cstdint>

// One measured character: its ink box relative to the pen position and the top of the text
// cell, and its advance and cell height.
struct Char {
    int16_t Left = 0;
    int16_t Top = 0;
    int16_t Height = 0;
    int16_t Width = 0;
    int16_t TextHeight = 0;
    int16_t TextWidth = 0;

    bool Inked() const { return Height > 0; }
};
