#pragma once

#include <cstdint>
#include <functional>

// One of the three controls a splitter works on, measured in twips of their container.
class SplitControl {
  public:
    virtual ~SplitControl() = default;
    virtual int32_t Left() const = 0;
    virtual int32_t Top() const = 0;
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    // A control may refuse part of it (a minimum size): read the values back.
    virtual void Move(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
};

// The bar between the panels: a control that also shows whether it is being dragged.
class SplitBar : public SplitControl {
  public:
    enum class Color { ButtonFace, ButtonShadow };
    virtual void SetBackColor(Color color) = 0;
};

// The splitter's rules without a window: moving the boundary between two panels, keeping both
// at a minimum size, and dragging by relative cursor movement. The controls are not owned; the
// caller keeps them alive until Release (or destruction).
class ResizerLogic {
  public:
    ResizerLogic() = default;
    ~ResizerLogic();
    ResizerLogic(const ResizerLogic&) = delete;
    ResizerLogic& operator=(const ResizerLogic&) = delete;

    // Events. QueryResize may change the proposed first-panel size; Started may cancel a drag.
    std::function<void(int32_t& size)> QueryResize;
    std::function<void(int32_t size)> Resized;
    std::function<void(bool& cancel)> Started;
    std::function<void()> Stoped;

    void InitHorizontal(SplitControl* topPanel, SplitBar* resizer, SplitControl* bottomPanel);
    void InitVertical(SplitControl* leftPanel, SplitBar* resizer, SplitControl* rightPanel);
    // Ends a drag (raising Stoped) and drops the controls.
    void Release();

    // Moves the bar into the gap between the panels and gives the second panel its minimum.
    void Resize();
    void ResizeFirstPanel(int32_t size);
    void ResizeSecondPanel(int32_t size);
    // Grows the first panel by delta twips (shrinking the second), within both minimums.
    void MoveSplit(int32_t delta);

    int32_t FirstPanelMinSize() const { return firstMin_; }
    int32_t SecondPanelMinSize() const { return secondMin_; }
    // Throw AppError 5 before Init. A panel that cannot shrink that far raises the minimum.
    void SetFirstPanelMinSize(int32_t size);
    void SetSecondPanelMinSize(int32_t size);

    // Size of the first panel (height for a horizontal split, width for a vertical one).
    int32_t Position() const;

    bool IsVertical() const { return vertical_; }
    bool IsDragging() const { return dragging_; }
    SplitBar* Bar() const { return bar_; }

    // Mouse events of the bar; x and y are the cursor's screen position in pixels.
    void MouseDown(int32_t x, int32_t y);
    void MouseMove(int32_t x, int32_t y);
    void MouseUp();

  private:
    void Init(bool vertical, SplitControl* first, SplitBar* bar, SplitControl* second);
    int32_t SizeOf(const SplitControl& control) const;
    int32_t PosOf(const SplitControl& control) const;
    void SetSize(SplitControl& control, int32_t size) const;
    void EndDrag();

    SplitControl* first_ = nullptr;
    SplitBar* bar_ = nullptr;
    SplitControl* second_ = nullptr;
    int32_t firstMin_ = 135;
    int32_t secondMin_ = 135;
    bool vertical_ = false;
    bool dragging_ = false;
    bool busy_ = false;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
};
