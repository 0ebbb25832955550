#pragma once

#include <QImage>
#include <string>

#include "output/GpCanvas.h"

// GP32 canvases and background pictures at the edge with Qt's images.
namespace CanvasImage {

// The canvas as it shows on a display, each pixel repeated scale x scale times (scale >= 1).
QImage ToImage(const GpCanvas& canvas, int scale = 1);

// An image's pixels as 0xAARRGGBB, alpha not premultiplied.
ArgbPicture ToPicture(const QImage& image);

// Reads a picture file (any format Qt reads, told from its content, within a decoding memory
// limit). Throws AppError: ENOENT, EISDIR or EACCES for a file that is missing, a folder or
// unreadable, InvalidPicture for one that does not decode. The one way pictures are opened.
QImage ReadPicture(const std::string& path);
// ReadPicture's image as 0xAARRGGBB pixels. Throws as ReadPicture, or out of memory.
ArgbPicture LoadPicture(const std::string& path);

// Writes the image as a PNG file, whole or not at all. Throws AppError.
void SavePng(const QImage& image, const std::string& path);
// The PNG file's bytes, for a picture that goes to the standard output.
QByteArray PngBytes(const QImage& image);

}  // namespace CanvasImage
