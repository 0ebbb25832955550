#pragma once

// The main window as its tests set it up: fake choosers, a project file written by the
// project code itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "ui/FakeChoosers.h"
#include "ui/frmMain.h"

// A main window answering with a fake file and font chooser; *file and *font (when given) point
// at them for as long as the window lives.
inline std::unique_ptr<frmMain> MakeMainWindow(Feedback& feedback, FakeFileChooser** file,
                                               FakeFontChooser** font = nullptr) {
    Choosers choosers;
    auto fileChooser = std::make_unique<FakeFileChooser>();
    auto fontChooser = std::make_unique<FakeFontChooser>();
    *file = fileChooser.get();
    if (font != nullptr) {
        *font = fontChooser.get();
    }
    choosers.File = std::move(fileChooser);
    choosers.Font = std::move(fontChooser);
    return std::make_unique<frmMain>(feedback, std::move(choosers));
}

// A project file at path (its folder made), with that sample text.
inline std::string WriteProject(const std::string& path, const std::string& sample) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Lettrix project;
    project.SampleText = sample;
    project.SetFilename(path);
    FakeFeedback quiet;
    EXPECT_TRUE(project.Save(quiet));
    return path;
}
