#pragma once

// Drives the export dialog as a user does: a small font on the real rasteriser, the dialog
// shown with scripted choosers and messages, files chosen through the browse pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FakeChoosers.h"
#include "SettingsFolder.h"
#include "UiDriving.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/Project.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"
#include "ui/frmExport.h"

class ExportDialogDriver {
  public:
    ExportDialogDriver() : scope_(measuring_) {
        font.SetTTFName("DejaVu Sans");
        font.SetSize(12.0f);
        font.SetChars("AbgO");
        font.UpdateDerivedNames();
    }

    // A fresh dialog on the font, as the main window makes one for each export.
    void Open() {
        dialog = std::make_unique<frmExport>();
        dialog->SetLettrix(&font);
        dialog->SetFeedback(&feedback);
        dialog->SetFileChooser(&chooser);
        dialog->show();
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog.get());
        QApplication::processEvents();
    }

    // Picks path in the chooser of browse picture index.
    void Choose(int index, const std::string& path) {
        chooser.answers.push_back(path);
        Click(Find<QWidget>(*dialog, "picBrowse(" + std::to_string(index) + ")"));
    }

    void Ok() { Find<QPushButton>(*dialog, "cmdCommands(1)")->click(); }
    void BitmapMode() { Find<QRadioButton>(*dialog, "optPostprocess")->click(); }
    void Bitmaps(int count) {
        Find<QComboBox>(*dialog, "cbxNbBitmaps")->setCurrentIndex(count - 1);
    }

    QLineEdit* Box(const std::string& name) { return Find<QLineEdit>(*dialog, name); }
    std::string Text(const std::string& name) { return Box(name)->text().toStdString(); }
    QCheckBox* Check(const std::string& name) { return Find<QCheckBox>(*dialog, name); }
    QRadioButton* Option(const std::string& name) { return Find<QRadioButton>(*dialog, name); }
    bool Enabled(const std::string& name) { return Find<QWidget>(*dialog, name)->isEnabled(); }

    bool Closed() const { return !dialog->isVisible(); }

    // The texts of the messages shown, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& message : feedback.messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    // Every message came after the wait cursor was gone, and it is gone now.
    void ExpectNormalCursor() const {
        EXPECT_EQ(feedback.waitDepth, 0);
        for (const auto& message : feedback.messages) {
            EXPECT_EQ(message.waitDepth, 0) << message.text;
        }
    }

    // The GP32 words of what a surface holds, as the strip of a QEB file stores them.
    static std::vector<uint16_t> Words(const Surface& surface) {
        std::vector<uint32_t> pixels;
        surface.ReadPixels(pixels);
        std::vector<uint16_t> words;
        for (const uint32_t p : pixels) {
            words.push_back(
                static_cast<uint16_t>(Project::ColorToGP32(static_cast<int32_t>(p), 1)));
        }
        return words;
    }

    // The strip of the font drawn afresh.
    std::vector<uint16_t> FreshStrip(bool antialiased, int16_t count = 1, int16_t from = 1) {
        QtSurface surface;
        font.QebGenerateBitmap(surface, count, from, antialiased);
        return Words(surface);
    }

    SettingsFolder settings;
    TempDir dir;
    Lettrix font;
    FakeFeedback feedback;
    FakeFileChooser chooser;
    std::unique_ptr<frmExport> dialog;

  private:
    QtSurface measuring_;
    MeasuringSurfaceScope scope_;
};
