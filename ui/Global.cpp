/*
 * Gives windows their shared helpers: switching groups of controls, editing delimited strings, and
 * saving and restoring placement. A placement is written as four comma-joined twip numbers and
 * comes back through GetField, Val and RoundToLong, so missing or damaged text ends as a number in
 * range and not as an error. Captions go through SetField with " - " as the delimiter.
 * RestoreFormPosition works in a fixed order: normal state, geometry, fit to the screen, then
 * maximising.
 */
#include "ui/Global.h"

#include <QByteArray>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/AppError.h"
#include "platform/Ansi.h"
#include "platform/SettingsStore.h"
#include "ui/Twips.h"

namespace {

constexpr const char* FormsSection = "Forms";

// The kinds that hold other controls. Compound controls (combo boxes, spin boxes, scroll
// areas) also have child widgets, but those are their own business.
bool IsContainer(const QWidget* widget) {
    // QFrame and QWidget are matched by exact meta-object: labels and scroll areas derive from
    // QFrame and every control from QWidget, so a cast would take them all for containers.
    // QGroupBox is matched by cast, so its subclasses count too.
    const QMetaObject* meta = widget->metaObject();
    return qobject_cast<const QGroupBox*>(widget) != nullptr || meta == &QFrame::staticMetaObject ||
           meta == &QWidget::staticMetaObject || widget->inherits("SurfaceWidget");
}

std::string KeyStem(const QWidget* window) {
    std::string name = Ansi::ToAnsi(window->objectName());
    // Just one leading "frm" goes, in that exact case: "frmMain" gives "Main", and "Main" stays as
    // it is. The stem is part of the settings key, so renaming a window loses its stored
    // placement.
    if (name.compare(0, 3, "frm") == 0) {
        name.erase(0, 3);
    }
    return name;
}

std::vector<std::string> Split(const std::string& list, const std::string& delimiter) {
    std::vector<std::string> fields;
    if (list.empty()) {
        return fields;
    }
    if (delimiter.empty()) {
        fields.push_back(list);
        return fields;
    }
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type found = list.find(delimiter, start);
        if (found == std::string::npos) {
            fields.push_back(list.substr(start));
            return fields;
        }
        fields.push_back(list.substr(start, found - start));
        start = found + delimiter.size();
    }
}

}  // namespace

namespace Global {

void EnableControl(QWidget* control, bool enabled) {
    if (control == nullptr) {
        return;
    }
    if (IsContainer(control)) {
        // The list is taken once, before the walk; a child removed meanwhile is skipped.
        const QList<QWidget*> children =
            control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        std::vector<QPointer<QWidget>> guarded(children.begin(), children.end());
        for (const QPointer<QWidget>& child : guarded) {
            if (child) {
                // Qt leaves a child that was disabled on its own disabled when its parent is
                // enabled, so the children are set one by one and not left to inherit.
                EnableControl(child.data(), enabled);
            }
        }
    }
    control->setEnabled(enabled);
}

std::string GetField(const std::string& text, int16_t index, const std::string& delimiter) {
    if (index < 1) {
        return std::string();
    }
    if (delimiter.empty()) {
        return index == 1 ? text : std::string();
    }
    if (index == 1) {
        return text.substr(0, text.find(delimiter));
    }
    std::string::size_type found = std::string::npos;
    std::string::size_type from = 0;
    // Each turn moves to the next delimiter. Field 3 of "10,20,300,400" takes two turns, finds the
    // commas at 2 and 5, and returns the text from 6 up to the comma at 9.
    for (int i = 1; i < index; ++i) {
        found = text.find(delimiter, from);
        if (found == std::string::npos) {
            return std::string();
        }
        from = found + 1;
    }
    const std::string::size_type start = found + delimiter.size();
    const std::string::size_type end = text.find(delimiter, start);
    return end == std::string::npos ? text.substr(start) : text.substr(start, end - start);
}

std::string SetField(const std::string& value, const std::string& list, int16_t index,
                     const std::string& delimiter) {
    if (index < 1) {
        return std::string();
    }
    std::vector<std::string> fields = Split(list, delimiter);
    // Padding lets a far field be set directly: "x" as field 4 of "a" gives "a,,,x".
    if (fields.size() < static_cast<size_t>(index)) {
        fields.resize(static_cast<size_t>(index));
    }
    fields[static_cast<size_t>(index) - 1] = value;
    // Clearing the last field shortens the list: "" as field 2 of "a,b" gives "a". Empty fields
    // before a filled one stay, as they hold its position.
    while (!fields.empty() && fields.back().empty()) {
        fields.pop_back();
    }
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            joined += delimiter;
        }
        joined += fields[i];
    }
    return joined;
}

void SetCaptionPart(QWidget* window, const std::string& text, int16_t part) {
    if (window == nullptr || part < 1) {
        return;
    }
    // part + 1 would not fit in int16_t here, so the call fails before the cast below can wrap.
    if (part == std::numeric_limits<int16_t>::max()) {
        throw AppError::Overflow("SetCaptionPart");
    }
    // The caption's own separator must not appear inside a part.
    std::string changed = text;
    for (char& c : changed) {
        if (c == '-') {
            c = ' ';
        } else if (c == '(') {
            c = '[';
        } else if (c == ')') {
            c = ']';
        }
    }
    // Part 1 is the second field, so the leading title is never replaced: "App - Old" with "a-b
    // (2)" becomes "App - a b [2]". Empty text removes the last part together with its separator.
    const std::string caption = Ansi::ToAnsi(window->windowTitle());
    window->setWindowTitle(
        Ansi::FromAnsi(SetField(changed, caption, static_cast<int16_t>(part + 1), " - ")));
}

void SaveFormPosition(QWidget* window, const std::string& application) {
    if (window == nullptr) {
        return;
    }
    const std::string stem = KeyStem(window);
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized) {
        return;
    }
    const bool maximised = (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
    // A maximised window's geometry is not its normal one; skipping it keeps the last normal
    // placement for un-maximising. Full screen is stored as maximised too.
    if (!maximised) {
        const int64_t left = std::max<int64_t>(0, int64_t(window->x()) * Twips::PerPixel);
        const int64_t top = std::max<int64_t>(0, int64_t(window->y()) * Twips::PerPixel);
        const std::string value = std::to_string(left) + "," + std::to_string(top) + "," +
                                  std::to_string(int64_t(window->width()) * Twips::PerPixel) + "," +
                                  std::to_string(int64_t(window->height()) * Twips::PerPixel);
        SettingsStore::SaveSetting(application, FormsSection, stem + ".Position", value);
    }
    SettingsStore::SaveSetting(application, FormsSection, stem + ".WindowState",
                               maximised ? "2" : "0");
}

void RestoreFormPosition(QWidget* window, const std::string& application) {
    if (window == nullptr) {
        return;
    }
    const std::string stem = KeyStem(window);
    const double currentWidth = double(window->width()) * Twips::PerPixel;
    const double currentHeight = double(window->height()) * Twips::PerPixel;
    double screenWidth = 0;
    double screenHeight = 0;
    if (const QScreen* screen = window->screen()) {
        screenWidth = double(screen->geometry().width()) * Twips::PerPixel;
        screenHeight = double(screen->geometry().height()) * Twips::PerPixel;
    }
    // The default is half the room left over. A window wider than the screen, or one with no
    // screen (width 0), gives a negative half, which becomes 0.
    int32_t left = std::max(0, RoundToLong((screenWidth - currentWidth) / 2));
    int32_t top = std::max(0, RoundToLong((screenHeight - currentHeight) / 2));
    int32_t width = RoundToLong(currentWidth);
    int32_t height = RoundToLong(currentHeight);

    const std::string stored =
        SettingsStore::GetSetting(application, FormsSection, stem + ".Position", "");
    if (!stored.empty()) {
        left = RoundToLong(Val(GetField(stored, 1, ",")));
        top = RoundToLong(Val(GetField(stored, 2, ",")));
        const int32_t storedWidth = RoundToLong(Val(GetField(stored, 3, ",")));
        const int32_t storedHeight = RoundToLong(Val(GetField(stored, 4, ",")));
        // A missing or unreadable size field reads as 0, so the current size stands in for it; 0
        // is a valid left or top and is kept.
        width = storedWidth != 0 ? storedWidth : RoundToLong(currentWidth);
        height = storedHeight != 0 ? storedHeight : RoundToLong(currentHeight);
    }
    // KeepOnScreen returns early for a maximised or minimised window, so the state is cleared
    // before the geometry is set and checked.
    window->setWindowState(window->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    window->move(Twips::RoundToPixels(left), Twips::RoundToPixels(top));
    window->resize(Twips::RoundToPixels(width), Twips::RoundToPixels(height));
    KeepOnScreen(window);

    // Only the two states this program writes are restored.
    const int32_t state = RoundToLong(
        Val(SettingsStore::GetSetting(application, FormsSection, stem + ".WindowState", "0")));
    if (state == 2) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    }
}

void KeepOnScreen(QWidget* window) {
    if (window == nullptr || (window->windowState() &
                              (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        return;
    }
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = window->screen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect free = screen->availableGeometry();
    // What the window manager's frame adds around the window; nothing before it is shown.
    const int extraWidth = frame.width() - inner.width();
    const int extraHeight = frame.height() - inner.height();
    // With 1280 free pixels and a frame adding 16, a window 1400 wide is cut to 1264. The lower
    // bound of 1 covers a frame larger than the free area.
    const int width = std::max(1, std::min(inner.width(), free.width() - extraWidth));
    const int height = std::max(1, std::min(inner.height(), free.height() - extraHeight));
    if (width != inner.width() || height != inner.height()) {
        window->resize(width, height);
    }
    // A window that cannot shrink so far (its minimum size) keeps its top-left corner on screen.
    const int outerWidth = window->width() + extraWidth;
    const int outerHeight = window->height() + extraHeight;
    // The right-hand limit is applied first and the left edge last, so a window still too wide
    // ends at free.left(). move() places the frame, so frame.x() is what is compared.
    const int x =
        std::max(free.left(), std::min(frame.x(), free.left() + free.width() - outerWidth));
    const int y =
        std::max(free.top(), std::min(frame.y(), free.top() + free.height() - outerHeight));
    if (x != frame.x() || y != frame.y()) {
        window->move(x, y);
    }
}

double Val(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
        ++i;
    }
    std::string number;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number += text[i++];
    }
    bool digits = false;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        number += text[i++];
        digits = true;
    }
    if (i < n && text[i] == '.') {
        number += text[i++];
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            number += text[i++];
            digits = true;
        }
    }
    // A lone sign or point counts as no number: ".5" gives 0.5, but "-" gives 0.
    if (!digits) {
        return 0;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            exponent += text[j++];
        }
        const size_t firstDigit = j;
        while (j < n && text[j] >= '0' && text[j] <= '9') {
            exponent += text[j++];
        }
        if (j > firstDigit) {
            number += exponent;
        }
    }
    // QByteArray reads "." as the decimal point whatever the user's locale says.
    const double value = QByteArray::fromStdString(number).toDouble();
    return std::isfinite(value) ? value : 0;
}

int32_t RoundToLong(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
    // The limits are tested before the cast, since converting an out-of-range double to int32_t is
    // undefined; infinities end at the limits too.
    if (rounded >= double(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (rounded <= double(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rounded);
}

}  // namespace Global
