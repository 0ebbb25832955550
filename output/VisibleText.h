#pragma once

#include <cstdint>
#include <string>

#include "output/CodePage.h"
#include "output/CodePageText.h"
#include "output/QebRenderer.h"

class TextFileReader;

// The picture a text is drawn on: its size and where the first line's top-left corner goes.
struct TextPicture {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// What ReadVisibleText gave back.
struct VisibleText {
    std::string Bytes;  // the text's bytes in the page, as far as anything can show
    // False when reading stopped at a limit of characters while a later one might have shown.
    bool Complete = true;
    bool Miss = false;    // a character read has no byte in the page:
    CodePageMiss MissAt;  // which, and where
};

// Reads from reader only what can show when the text is drawn with renderer on the picture, in
// flat memory whatever the text's length (an endless input included): the rest of a line is
// passed over once its pen, and so every later character's cell, lies right of the picture
// (given the font's smallest advance and how far left of its pen a character draws), and
// reading stops once a line's top, and so everything it and later lines draw, lies below it.
// When an advance or the line step can be 0 or less, nothing is sure to move on and at most
// Width x Height characters are read; a line passed over for more than 16 Mi characters (an
// endless line) ends the reading too. Characters passed over are not checked against the page.
VisibleText ReadVisibleText(TextFileReader& reader, const QebRenderer& renderer,
                            const CodePage& page, const TextPicture& picture);
