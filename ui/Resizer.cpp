/*
 * Adapts Qt widgets to ResizerLogic, which does the calculating. Attach wraps the panels and the
 * label in adapters that convert between pixels and twips, and filters the label's events. Mouse
 * events go to the logic, which moves the widgets through the adapters and reports back through
 * callbacks that are emitted as signals. The logic holds plain pointers to adapters owned here, so
 * Release makes it drop them before they are destroyed.
 */
#include "ui/Resizer.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <cmath>

#include "platform/Ansi.h"
#include "platform/SettingsStore.h"
#include "ui/Global.h"
#include "ui/Twips.h"

namespace {

// A widget seen in twips of its parent. A widget destroyed under the splitter reads as empty
// and ignores moves instead of crashing the drag.
class WidgetControl : public SplitControl {
  public:
    explicit WidgetControl(QWidget* widget) : widget_(widget) {}
    // Whole pixels times 15: a widget at x = 10 reads as 150 twips.
    int32_t Left() const override { return widget_ ? widget_->x() * Twips::PerPixel : 0; }
    int32_t Top() const override { return widget_ ? widget_->y() * Twips::PerPixel : 0; }
    int32_t Width() const override { return widget_ ? widget_->width() * Twips::PerPixel : 0; }
    int32_t Height() const override { return widget_ ? widget_->height() * Twips::PerPixel : 0; }
    void Move(int32_t left, int32_t top, int32_t width, int32_t height) override {
        // Rounding to whole pixels means a value read back can differ from the one set: 157 twips
        // become 10 pixels and read as 150, 158 become 11 and read as 165. Negative sizes become
        // 0.
        if (widget_) {
            // Qt holds the widget within its minimum and maximum sizes, as a panel may refuse.
            widget_->setGeometry(Twips::RoundToPixels(left), Twips::RoundToPixels(top),
                                 std::max(0, Twips::RoundToPixels(width)),
                                 std::max(0, Twips::RoundToPixels(height)));
        }
    }

  protected:
    QPointer<QWidget> widget_;
};

class LabelBar : public SplitBar {
  public:
    explicit LabelBar(QLabel* label) : control_(label), label_(label) {}
    int32_t Left() const override { return control_.Left(); }
    int32_t Top() const override { return control_.Top(); }
    int32_t Width() const override { return control_.Width(); }
    int32_t Height() const override { return control_.Height(); }
    void Move(int32_t left, int32_t top, int32_t width, int32_t height) override {
        control_.Move(left, top, width, height);
    }
    void SetBackColor(Color color) override {
        if (!label_) {
            return;
        }
        // The colour is read from the Button or Dark role and written to Window, so the source
        // roles stay intact and the bar can switch back and forth.
        QPalette palette = label_->palette();
        const QPalette::ColorRole role =
            color == Color::ButtonFace ? QPalette::Button : QPalette::Dark;
        palette.setColor(QPalette::Window, palette.color(role));
        label_->setPalette(palette);
        // Without this the label would not fill itself with its Window colour.
        label_->setAutoFillBackground(true);
    }

  private:
    WidgetControl control_;
    QPointer<QLabel> label_;
};

}  // namespace

Resizer::Resizer(QObject* parent) : QObject(parent) {
    logic_.QueryResize = [this](int32_t& size) { emit QueryResize(size); };
    logic_.Resized = [this](int32_t size) { emit Resized(size); };
    logic_.Started = [this](bool& cancel) { emit Started(cancel); };
    logic_.Stoped = [this] { emit Stoped(); };
}

Resizer::~Resizer() {
    // Needed before the members go: logic_ is declared first and so destroyed last, after the
    // adapters it points to.
    Release();
}

void Resizer::InitHorizontal(QWidget* topPanel, QLabel* resizer, QWidget* bottomPanel) {
    Attach(topPanel, resizer, bottomPanel);
    logic_.InitHorizontal(first_.get(), bar_.get(), second_.get());
}

void Resizer::InitVertical(QWidget* leftPanel, QLabel* resizer, QWidget* rightPanel) {
    Attach(leftPanel, resizer, rightPanel);
    logic_.InitVertical(first_.get(), bar_.get(), second_.get());
}

void Resizer::Attach(QWidget* first, QLabel* bar, QWidget* second) {
    // The logic must let go of the old adapters before the assignments below destroy them.
    Release();
    first_ = first ? std::make_unique<WidgetControl>(first) : nullptr;
    bar_ = bar ? std::make_unique<LabelBar>(bar) : nullptr;
    second_ = second ? std::make_unique<WidgetControl>(second) : nullptr;
    barLabel_ = bar;
    if (barLabel_ != nullptr) {
        barLabel_->installEventFilter(this);
    }
}

void Resizer::Release() {
    // Comes first because ending a drag recolours the bar through bar_, which is reset below.
    logic_.Release();
    if (barLabel_) {
        barLabel_->removeEventFilter(this);
    }
    barLabel_ = nullptr;
    first_.reset();
    bar_.reset();
    second_.reset();
}

std::string Resizer::RegistryKey() const {
    if (!barLabel_) {
        return std::string();
    }
    return Ansi::ToAnsi(barLabel_->window()->objectName()) + "." +
           Ansi::ToAnsi(barLabel_->objectName()) + ".Position";
}

void Resizer::SavePosToRegistry(const std::string& registryApplication) {
    if (!barLabel_) {
        return;
    }
    SettingsStore::SaveSetting(registryApplication, "Resizer", RegistryKey(),
                               std::to_string(Position()));
}

void Resizer::SetPosFromRegistry(const std::string& registryApplication) {
    if (!barLabel_) {
        return;
    }
    const std::string stored = SettingsStore::GetSetting(registryApplication, "Resizer",
                                                         RegistryKey(), std::to_string(Position()));
    // The size is in twips and goes through MoveSplit, which limits it to what the present panels
    // allow. That needs attached panels, so this belongs after an Init call.
    ResizeFirstPanel(Global::RoundToLong(Global::Val(stored)));
}

bool Resizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == barLabel_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            // Qt sends a double click in place of the second press, so it has to start a drag as
            // well.
            case QEvent::MouseButtonDblClick: {
                // Only differences of the cursor's screen position are used.
                const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                logic_.MouseDown(at.x(), at.y());
                return true;
            }
            // Screen positions are needed because the label moves during the drag, which would
            // shift positions measured from it. The logic ignores moves outside a drag.
            case QEvent::MouseMove: {
                const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                logic_.MouseMove(at.x(), at.y());
                return true;
            }
            case QEvent::MouseButtonRelease:
                logic_.MouseUp();
                return true;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}
