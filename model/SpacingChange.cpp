/*
 * Undo and redo for a character's spacing and for the fixed width. Each command keeps the value
 * before and after and writes one of them whole, so nothing is computed from the current state. A
 * document without settings is left as it is.
 */
#include "model/SpacingChange.h"

#include "model/GlyphDocument.h"

void SpacingChange::Apply(ProjectSettings& settings, unsigned char byte,
                          const std::optional<CharSpacing>& spacing) {
    // No value removes the entry instead of storing zeros, which would count as indents set by
    // hand.
    if (spacing) {
        settings.Spacing[byte] = *spacing;
    } else {
        settings.Spacing.erase(byte);
    }
}

void SpacingChange::Undo(GlyphDocument& document) {
    if (document.Settings != nullptr) {
        Apply(*document.Settings, byte_, before_);
    }
}

void SpacingChange::Redo(GlyphDocument& document) {
    if (document.Settings != nullptr) {
        Apply(*document.Settings, byte_, after_);
    }
}

void FixedWidthChange::Undo(GlyphDocument& document) {
    if (document.Settings != nullptr) {
        document.Settings->Fixed = before_;
    }
}

void FixedWidthChange::Redo(GlyphDocument& document) {
    if (document.Settings != nullptr) {
        document.Settings->Fixed = after_;
    }
}
