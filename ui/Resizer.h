#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/ResizerLogic.h"

class QLabel;
class QWidget;

// Turns a thin label between two panels into a splitter bar. The owner listens to the signals
// (connected directly: QueryResize and Started hand a value back by reference) and calls
// Resize() whenever it lays the window out. Panels and bar are not owned.
class Resizer : public QObject {
    Q_OBJECT
  public:
    explicit Resizer(QObject* parent = nullptr);
    ~Resizer() override;

    void InitHorizontal(QWidget* topPanel, QLabel* resizer, QWidget* bottomPanel);
    void InitVertical(QWidget* leftPanel, QLabel* resizer, QWidget* rightPanel);
    void Release();

    void Resize() { logic_.Resize(); }
    void ResizeFirstPanel(int32_t size) { logic_.ResizeFirstPanel(size); }
    void ResizeSecondPanel(int32_t size) { logic_.ResizeSecondPanel(size); }
    void MoveSplit(int32_t delta) { logic_.MoveSplit(delta); }

    int32_t FirstPanelMinSize() const { return logic_.FirstPanelMinSize(); }
    int32_t SecondPanelMinSize() const { return logic_.SecondPanelMinSize(); }
    void SetFirstPanelMinSize(int32_t size) { logic_.SetFirstPanelMinSize(size); }
    void SetSecondPanelMinSize(int32_t size) { logic_.SetSecondPanelMinSize(size); }
    int32_t Position() const { return logic_.Position(); }
    bool IsDragging() const { return logic_.IsDragging(); }

    // "Resizer", window name + "." + bar name + ".Position" (frmMain.lblResizer.Position).
    void SavePosToRegistry(const std::string& registryApplication);
    // Restores that value (the current position when absent) with ResizeFirstPanel.
    void SetPosFromRegistry(const std::string& registryApplication);

  signals:
    void QueryResize(int32_t& size);
    void Resized(int32_t size);
    void Started(bool& cancel);
    void Stoped();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Attach(QWidget* first, QLabel* bar, QWidget* second);
    std::string RegistryKey() const;

    ResizerLogic logic_;
    std::unique_ptr<SplitControl> first_;
    std::unique_ptr<SplitBar> bar_;
    std::unique_ptr<SplitControl> second_;
    QLabel* barLabel_ = nullptr;
};
