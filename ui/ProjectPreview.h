#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "platform/QtSurface.h"

class ColorChooser;
class Feedback;
class FileChooser;
class Lettrix;
class QWidget;
class frmViewer;

// The console preview of the open project: the viewer showing the font Export would write
// (retouched bitmaps read back where they exist, RLE or RAW as Export last chose), encoded in
// memory and refreshed whenever the project changes.
class ProjectPreview {
  public:
    explicit ProjectPreview(QWidget* owner);
    ~ProjectPreview();

    // Opens the viewer, or raises it, showing the project now.
    void Show(Lettrix& project, Feedback* feedback, FileChooser* files, ColorChooser* colors);
    // Encodes the project again when the viewer is open.
    void Refresh(Lettrix& project);
    // Smoothing for the strip the preview draws, as for every other drawing.
    void SetSmoothing(TextSmoothing mode);

    bool Open() const;
    frmViewer* Viewer() const;

  private:
    QWidget* owner_;
    QPointer<frmViewer> viewer_;
    QtSurface picTemp_;
    // The project file whose font the viewer shows; nullopt while it shows none.
    std::optional<std::string> shown_;
};
