// Every dialog as a window the user clicks and types into: each edit box takes the focus when
// its centre is clicked, a focused button takes Enter, and a modal dialog cannot take the
// program out of view by being minimised. Events go through the window system (QTest), so
// whatever lies on top of a control gets the click, as it would for a user.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ExportDialogDriver.h"
#include "FakeChoosers.h"
#include "SettingsFolder.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "ui/ModalMinimizeGuard.h"
#include "ui/frmConverter.h"
#include "ui/frmExport.h"
#include "ui/frmExtractor.h"
#include "ui/frmGetText.h"
#include "ui/frmPostProperties.h"
#include "ui/frmProperties.h"

namespace {

// A font on which every box of the property and export dialogs is enabled.
void EverythingOn(Lettrix& font) {
    font.Postprocessed = true;
    font.Masked = true;
    font.ShadowMask = true;
}

struct DialogCase {
    const char* name;
    // Builds the dialog, ready to be shown, on font; feedback and chooser answer for it.
    std::function<std::unique_ptr<QDialog>(Lettrix&, FakeFeedback&, FakeFileChooser&)> make;
};

const DialogCase kDialogs[] = {
    {"frmProperties",
     [](Lettrix& font, FakeFeedback& feedback, FakeFileChooser&) -> std::unique_ptr<QDialog> {
         auto dialog = std::make_unique<frmProperties>();
         dialog->SetLettrix(&font);
         dialog->SetFeedback(&feedback);
         return dialog;
     }},
    {"frmPostProperties",
     [](Lettrix& font, FakeFeedback& feedback, FakeFileChooser&) -> std::unique_ptr<QDialog> {
         auto dialog = std::make_unique<frmPostProperties>();
         dialog->SetLettrix(&font);
         dialog->SetFeedback(&feedback);
         return dialog;
     }},
    {"frmExport",
     [](Lettrix& font, FakeFeedback& feedback,
        FakeFileChooser& chooser) -> std::unique_ptr<QDialog> {
         auto dialog = std::make_unique<frmExport>();
         dialog->SetLettrix(&font);
         dialog->SetFeedback(&feedback);
         dialog->SetFileChooser(&chooser);
         return dialog;
     }},
    {"frmExtractor",
     [](Lettrix&, FakeFeedback& feedback, FakeFileChooser& chooser) -> std::unique_ptr<QDialog> {
         auto dialog = std::make_unique<frmExtractor>();
         dialog->SetFeedback(&feedback);
         dialog->SetFileChooser(&chooser);
         return dialog;
     }},
    {"frmConverter",
     [](Lettrix&, FakeFeedback& feedback, FakeFileChooser& chooser) -> std::unique_ptr<QDialog> {
         auto dialog = std::make_unique<frmConverter>();
         dialog->SetFeedback(&feedback);
         dialog->SetFileChooser(&chooser);
         return dialog;
     }},
    {"frmGetText",
     [](Lettrix&, FakeFeedback&, FakeFileChooser&) -> std::unique_ptr<QDialog> {
         auto dialog = std::make_unique<frmGetText>();
         dialog->Title = "Charset";
         dialog->Text = "AB";
         return dialog;
     }},
};

class DialogWindowTest : public ::testing::TestWithParam<DialogCase> {
  protected:
    DialogWindowTest() {
        // The export dialog measures on a real surface.
        export_.font.SetChars("Ab");
        EverythingOn(export_.font);
        // Ok runs for real: what it writes lands in a temporary folder.
        QDir::setCurrent(QString::fromStdString(export_.dir.Path().string()));
        dialog_ = GetParam().make(export_.font, feedback_, chooser_);
    }
    ~DialogWindowTest() override { QDir::setCurrent(previous_); }

    void Show() {
        dialog_->show();
        dialog_->activateWindow();
        QApplication::setActiveWindow(dialog_.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        QApplication::processEvents();
    }

    // A left click at the centre of control, delivered to whatever the window shows there.
    void ClickCentre(QWidget* control) {
        const QPoint centre = control->mapTo(dialog_.get(), control->rect().center());
        QTest::mouseClick(dialog_->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
        QApplication::processEvents();
    }

    // Enter on the focused widget, through the window system.
    void Enter() {
        QTest::keyClick(dialog_->windowHandle(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // The boxes a user types into, visible and enabled.
    std::vector<QWidget*> EditBoxes() const {
        std::vector<QWidget*> boxes;
        for (QWidget* child : dialog_->findChildren<QWidget*>()) {
            const bool edit = qobject_cast<QLineEdit*>(child) != nullptr ||
                              qobject_cast<QPlainTextEdit*>(child) != nullptr ||
                              qobject_cast<QAbstractSpinBox*>(child) != nullptr;
            // An editable drop-down box is typed into through its own line edit.
            if (edit && child->isVisibleTo(dialog_.get()) && child->isEnabled() &&
                qobject_cast<QComboBox*>(child->parentWidget()) == nullptr) {
                boxes.push_back(child);
            }
        }
        return boxes;
    }

    const QString previous_ = QDir::currentPath();
    ExportDialogDriver export_;
    FakeFeedback feedback_;
    FakeFileChooser chooser_;
    std::unique_ptr<QDialog> dialog_;
};

TEST_P(DialogWindowTest, AClickOnTheCentreOfEveryEditBoxGivesItTheFocus) {
    Show();
    const std::vector<QWidget*> boxes = EditBoxes();
    ASSERT_FALSE(boxes.empty());
    // Click each box twice, in turn, so every box also takes the focus from another box.
    for (int round = 0; round < 2; ++round) {
        for (QWidget* box : boxes) {
            ClickCentre(box);
            EXPECT_EQ(QApplication::focusWidget(), box)
                << GetParam().name << ": " << box->objectName().toStdString() << " took no focus";
        }
    }
}

TEST_P(DialogWindowTest, AFocusedButtonTakesEnter) {
    Show();
    for (QPushButton* button : dialog_->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(dialog_.get()) || !button->isEnabled()) {
            continue;
        }
        int clicks = 0;
        int others = 0;
        const QMetaObject::Connection own =
            QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        std::vector<QMetaObject::Connection> rest;
        for (QPushButton* other : dialog_->findChildren<QPushButton*>()) {
            if (other != button) {
                rest.push_back(
                    QObject::connect(other, &QPushButton::clicked, [&others] { ++others; }));
            }
        }
        // A button that closes the dialog would be answered by a modal message; none opens
        // here, as the fakes answer.
        button->setFocus(Qt::TabFocusReason);
        Enter();
        EXPECT_EQ(clicks, 1) << GetParam().name << ": " << button->objectName().toStdString();
        EXPECT_EQ(others, 0) << GetParam().name << ": " << button->objectName().toStdString();
        QObject::disconnect(own);
        for (const auto& connection : rest) {
            QObject::disconnect(connection);
        }
        if (!dialog_->isVisible()) {
            Show();
        }
    }
}

TEST_P(DialogWindowTest, IsADialogOfItsOwnerWithoutMinimiseOrMaximiseButtons) {
    QMainWindow owner;
    owner.show();
    dialog_->setParent(&owner, dialog_->windowFlags());
    Show();
    EXPECT_EQ(dialog_->windowType(), Qt::Dialog) << GetParam().name;
    EXPECT_FALSE(dialog_->windowFlags() & Qt::WindowMinimizeButtonHint) << GetParam().name;
    EXPECT_FALSE(dialog_->windowFlags() & Qt::WindowMaximizeButtonHint) << GetParam().name;
    ASSERT_NE(dialog_->windowHandle(), nullptr);
    EXPECT_EQ(dialog_->windowHandle()->transientParent(), owner.windowHandle()) << GetParam().name;
    EXPECT_EQ(dialog_->minimumSize(), dialog_->maximumSize()) << GetParam().name;
    dialog_->hide();
    dialog_->setParent(nullptr);
}

// Openbox gives every window a minimise button and minimises a dialog together with its owner;
// the guard the main window installs shows both again while the dialog is open.
TEST(ModalMinimize, AMinimisedModalDialogAndItsOwnerComeBack) {
    QMainWindow owner;
    ModalMinimizeGuard guard;
    owner.show();
    frmPostProperties dialog(&owner);
    Lettrix font;
    dialog.SetLettrix(&font);
    bool back = false;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.setWindowState(Qt::WindowMinimized);
        owner.setWindowState(Qt::WindowMinimized);
        back = QTest::qWaitFor([&] { return !dialog.isMinimized() && !owner.isMinimized(); });
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(back);

    // Without a modal dialog, minimising the main window is the user's choice.
    owner.setWindowState(Qt::WindowMinimized);
    QTest::qWait(50);
    EXPECT_TRUE(owner.isMinimized());
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogWindowTest, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
