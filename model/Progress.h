#pragma once

// A progress bar as the encoders and generators drive it.
class Progress {
  public:
    virtual ~Progress() = default;
    virtual void SetMin(int value) = 0;
    virtual void SetMax(int value) = 0;
    virtual void SetValue(int value) = 0;
    virtual void SetVisible(bool visible) = 0;
};
