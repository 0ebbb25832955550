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

// Reads a picture file (any format Qt reads, told from its content). Throws AppError with the
// same numbers and messages as a surface's LoadPicture.
ArgbPicture LoadPicture(const std::string& path);

// Writes the image as a PNG file, whole or not at all. Throws AppError.
void SavePng(const QImage& image, const std::string& path);

}  // namespace CanvasImage
