#pragma once

class Surface;

// The process-wide hidden surface the font model measures on. The application fills it with
// the main window's picTemp; tests fill it with a fake. This is the core's only global.
Surface* MeasuringSurface();
void SetMeasuringSurface(Surface* surface);

// Installs a surface for a scope and puts the previous one back.
class MeasuringSurfaceScope {
  public:
    explicit MeasuringSurfaceScope(Surface& surface) : previous_(MeasuringSurface()) {
        SetMeasuringSurface(&surface);
    }
    ~MeasuringSurfaceScope() { SetMeasuringSurface(previous_); }
    MeasuringSurfaceScope(const MeasuringSurfaceScope&) = delete;
    MeasuringSurfaceScope& operator=(const MeasuringSurfaceScope&) = delete;

  private:
    Surface* previous_;
};
