/*
 * Keeps one shared surface pointer, null until set, never deleted here.
 */
#include "model/MeasuringSurface.h"

namespace {
Surface* measuringSurface = nullptr;
}

Surface* MeasuringSurface() {
    return measuringSurface;
}

void SetMeasuringSurface(Surface* surface) {
    measuringSurface = surface;
}
