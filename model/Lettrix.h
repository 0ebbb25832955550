#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Char.h"
#include "model/Effects.h"
#include "model/ProjectSettings.h"
#include "model/Surface.h"

class Feedback;

// The font project: which face is rendered and how, what the bitmap font is called, which
// characters it holds, how it is spaced and postprocessed. Text is bytes of the code page in use.
// (Lettrix is the system's own name for it, kept so the code reads as the system describes it.)
class Lettrix {
  public:
    Lettrix();

    // --- Properties with side effects -------------------------------------------------------
    // Face, size, styles and characters mark the metrics stale.
    const std::string& TTFName() const { return ttfName_; }
    void SetTTFName(const std::string& value);
    float Size() const { return size_; }
    void SetSize(float value);
    bool Bold() const { return bold_; }
    void SetBold(bool value);
    bool Italic() const { return italic_; }
    void SetItalic(bool value);
    bool Underline() const { return underline_; }
    void SetUnderline(bool value);
    bool Strikethrough() const { return strikethrough_; }
    void SetStrikethrough(bool value);
    // Font characters in font order; CR LF pairs only break the set into lines for editing.
    const std::string& Chars() const { return chars_; }
    void SetChars(const std::string& value);
    // Face, size and styles as the surfaces render them.
    FontSpec RenderFont() const;

    const std::string& Filename() const { return filename_; }
    void SetFilename(const std::string& value) { filename_ = value; }

    // The three names re-decide their Custom flag on every assignment.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& value);
    const std::string& VariableName() const { return variableName_; }
    void SetVariableName(const std::string& value);
    const std::string& GP32FileName() const { return gp32FileName_; }
    void SetGP32FileName(const std::string& value);

    // --- Plain data members -----------------------------------------------------------------
    int32_t Color = 0;
    int32_t TransColor = 0x00FF00;
    int16_t CharSepExtra = 0;
    int16_t LineSepExtra = 0;
    bool Proportional = true;
    bool Serif = false;
    bool Script = false;
    bool Postprocessed = false;
    int16_t CharWidthInc = 0;
    int16_t CharHeightInc = 0;
    bool Masked = false;
    bool ShadowMask = false;
    int16_t MaskWidthInc = 0;
    int16_t MaskHeightInc = 0;
    int16_t ShadowOX = 0;
    int16_t ShadowOY = 0;
    int16_t ShadowXPos = 0;
    int16_t ShadowYPos = 0;
    int32_t ShadowColor = 0;
    bool InvertMask = true;
    std::string SampleText;
    std::string Background;
    bool CustomName = false;
    bool CustomVariableName = false;
    bool CustomGP32FileName = false;
    bool Obsolete = true;
    // Built into the bitmaps for retouching; kept in the settings file beside the project file.
    EffectSettings Effects;
    // The rest of what the settings file holds.
    ProjectSettings Settings;

    // Postprocessing, cell increments, mask and shadow back to their neutral values.
    void ResetPostprocessing();

    // --- Character set and names ------------------------------------------------------------
    static std::string DefaultChars();
    void SetCharsToDefault();
    // Chars with every CR LF pair removed: the characters of the font.
    std::string FontChars() const;

    // The identifier this project would have by default for the display name; an empty name
    // is replaced by the project's Name, and the caller's variable receives it.
    std::string CalculateVariableName(std::string& name) const;
    std::string CalculateVariableName() const;
    // The GP32 file name this project would have by default. Empty texts and flags of -1 are
    // filled in from the project, and the caller's variables receive the filled-in values.
    std::string CalculateGP32FileName(std::string& name, std::string& variableName,
                                      int& proportional, int& serif, int& script) const;
    std::string CalculateGP32FileName() const;

    // Brings the names that are not custom along after face, size, style or postprocessing
    // changed: Name, then VariableName, then GP32FileName. A Name that is not custom equals
    // TTFName already unless the face changed, so after any other change only the two derived
    // identifiers move.
    void UpdateDerivedNames();

    // --- Measurement ------------------------------------------------------------------------
    // These run on the process-wide measuring surface. Refreshing members measure first when
    // the metrics are stale; the others read the records as they stand.
    void CalculateMetrics();
    int16_t GetDefaultWidth();
    int16_t DefaultWidth();
    int16_t DefaultHeight();
    int16_t LineSep();
    int16_t GetFontHeight();
    int16_t GetFontTop();
    int16_t QebDefaultWidth();
    int16_t QebDefaultHeight();
    int16_t QebMaxCharWidth() const;
    int16_t QebMaxCharHeight() const;
    // Byte strings, one byte per record; throw AppError (6) on a value that does not fit.
    std::string QebCharWidths() const;
    // The indents are the measured ones, or those set by hand (Settings.Spacing), then widened
    // for a fixed width (Settings.Fixed).
    std::string CharLeftIndents() const;
    std::string CharRightIndents() const;
    struct Indents {
        long long Left = 0;
        long long Right = 0;
    };
    std::vector<Indents> FinalIndents() const;
    // The measured records, in font order.
    const std::vector<Char>& Characters() const { return characters_; }

    // --- Strip and mask ---------------------------------------------------------------------
    void QebGenerateBitmap(Surface& bitmap, int16_t count, int16_t from, bool antialiased);
    void QebGenerateMask(Surface& bitmap, int16_t count, int16_t from, bool antialiased);
    int16_t QebGetBitmapWidth();
    int16_t QebGetBitmapHeight(bool gpSize = false);
    int16_t QebGetMaskWidth();
    int16_t QebGetMaskHeight();

    // --- Project file -----------------------------------------------------------------------
    // Both report their own failures through feedback and tell the caller only whether they
    // succeeded. Save writes the record and the settings file beside it (ProjectSettingsFile.h),
    // both complete before either replaces its old file. Load reads both; a settings file that
    // cannot be used is reported once and, where the user can mend it while working (the
    // window), the project opens without it; where the settings are part of what was asked
    // for (the command line), the load fails. Report says the same as Fail and loads the
    // project without them, for a caller that describes the project and then fails (info).
    enum class DamagedSettings { OpenWithout, Fail, Report };
    bool Load(const std::string& filename, Feedback& feedback,
              DamagedSettings damaged = DamagedSettings::OpenWithout);
    bool Save(Feedback& feedback);

  private:
    void MarkStale() { Obsolete = true; }

    std::string ttfName_;
    float size_ = 9.75f;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethrough_ = false;
    std::string chars_;
    std::string filename_;
    std::string name_;
    std::string variableName_;
    std::string gp32FileName_;

    // Cached metrics, valid while Obsolete is false.
    int16_t defaultWidth_ = 0;
    int16_t defaultHeight_ = 0;
    int16_t lineSep_ = 0;
    std::vector<Char> characters_;
};
