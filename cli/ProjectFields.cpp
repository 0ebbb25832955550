/*
 * Sets a project's fields from text by name, through a table that pairs each name with a setter
 * function. Set tries the table first, then the keys of the settings file, and otherwise explains
 * why the name cannot be set. Small parsers for flags, numbers, colours and texts are wrapped into
 * setters for members of Lettrix, and a refusal is a false result with the reason in why. Texts
 * are converted with the code page in use, which setting codepage switches, so the order of
 * settings can matter. The remaining functions take back the face really drawn and judge whether a
 * size or a character set is acceptable.
 */
#include "cli/ProjectFields.h"

#include <QFileInfo>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "model/AppError.h"
#include "model/ColorText.h"
#include "model/EffectsFile.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/ProjectRecord.h"
#include "model/ProjectSettingsKeys.h"
#include "output/CharsetImport.h"
#include "output/ExportableSize.h"
#include "platform/Ansi.h"
#include "platform/CodePages.h"
#include "platform/FontFamilies.h"
#include "platform/FontFiles.h"
#include "platform/PathText.h"
#include "platform/QtSurface.h"

namespace {

using Setter = std::function<bool(Lettrix&, const QString&, QString&)>;

struct Field {
    const char* Name;
    Setter Set;
};

// Only these exact lower-case words count. On a refusal out is not touched, so the field behind it
// keeps its value.
bool Flag(const QString& value, bool& out, QString& why) {
    if (value == QLatin1String("yes") || value == QLatin1String("no")) {
        out = value == QLatin1String("yes");
        return true;
    }
    why = QStringLiteral("takes yes or no");
    return false;
}

bool Whole(const QString& value, int16_t& out, QString& why) {
    bool ok = false;
    const int number = value.toInt(&ok);
    // The number is parsed as an int and tested before it is narrowed: 40000 is refused here,
    // where the bare cast would store -25536.
    if (!ok || number < std::numeric_limits<int16_t>::min() ||
        number > std::numeric_limits<int16_t>::max()) {
        why = QStringLiteral("takes a whole number from -32768 to 32767");
        return false;
    }
    out = static_cast<int16_t>(number);
    return true;
}

// 0xBBGGRR as info prints it, or #RRGGBB as on the web.
bool Colour(const QString& value, int32_t& out, QString& why) {
    // Allows one to six digits after 0x, so the value cannot pass 0xFFFFFF. Blue is the high byte:
    // 0x0000FF is pure red. What does not match goes on to ParseColorText.
    if (value.startsWith(QLatin1String("0x")) && value.size() >= 3 && value.size() <= 8) {
        bool ok = false;
        const uint number = value.mid(2).toUInt(&ok, 16);
        if (ok) {
            out = static_cast<int32_t>(number);
            return true;
        }
    }
    if (const auto web = ParseColorText(value.toStdString())) {
        out = *web;
        return true;
    }
    why = QStringLiteral("takes a colour 0xBBGGRR or #RRGGBB");
    return false;
}

bool Text(const QString& value, std::string& out, QString& why) {
    if (!ProjectFields::ShownToAnsi(value, out)) {
        why = QStringLiteral("holds a character %1 cannot hold, or a broken \\xNN escape")
                  .arg(Ansi::PageName());
        return false;
    }
    return true;
}

// The setter captures a pointer to the member and no project, so one table entry serves whatever
// project is passed in. WholeField and ColourField work the same way.
Setter FlagField(bool Lettrix::*member) {
    return [member](Lettrix& p, const QString& v, QString& why) { return Flag(v, p.*member, why); };
}
Setter WholeField(int16_t Lettrix::*member) {
    return
        [member](Lettrix& p, const QString& v, QString& why) { return Whole(v, p.*member, why); };
}
Setter ColourField(int32_t Lettrix::*member) {
    return
        [member](Lettrix& p, const QString& v, QString& why) { return Colour(v, p.*member, why); };
}
// Styles are changed through a method of Lettrix instead of a direct write to a member; it is
// called only once the value has been parsed.
Setter StyleField(void (Lettrix::*set)(bool)) {
    return [set](Lettrix& p, const QString& v, QString& why) {
        bool on = false;
        if (!Flag(v, on, why)) {
            return false;
        }
        (p.*set)(on);
        return true;
    };
}
Setter TextField(void (Lettrix::*set)(const std::string&)) {
    return [set](Lettrix& p, const QString& v, QString& why) {
        std::string bytes;
        if (!Text(v, bytes, why)) {
            return false;
        }
        (p.*set)(bytes);
        return true;
    };
}

bool SetFace(Lettrix& p, const QString& v, QString& why) {
    std::string bytes;
    if (!Text(v, bytes, why)) {
        return false;
    }
    // With a font file recorded any name passes, since the file supplies the face. Otherwise the
    // family must be installed, whatever its case: "arial" passes where Arial is installed, and is
    // handed on as typed.
    if (p.Settings.FontFile.empty() &&
        !FontFamilies::Installed().contains(Ansi::FromAnsi(bytes), Qt::CaseInsensitive)) {
        why = QStringLiteral("names no installed family (a font file gives its own: font-file)");
        return false;
    }
    p.SetTTFName(bytes);
    return true;
}

bool SetSize(Lettrix& p, const QString& v, QString& why) {
    bool ok = false;
    const double size = v.toDouble(&ok);
    if (!ok || !std::isfinite(size) || size <= 0.0 || size > 2000.0) {
        why = QStringLiteral("takes a size in points, such as 12 or 9.75");
        return false;
    }
    p.SetSize(static_cast<float>(size));
    return true;
}

bool SetChars(Lettrix& p, const QString& v, QString& why) {
    std::string bytes;
    // Both checks work on the converted bytes before SetChars, so a refused set leaves the old one
    // in place. A line break can be given as \x0D\x0A.
    if (!Text(v, bytes, why) || !ProjectFields::CharsFit(bytes, why)) {
        return false;
    }
    p.SetChars(bytes);
    return true;
}

bool SetCodePage(Lettrix& p, const QString& v, QString& why) {
    bool ok = false;
    const int page = v.toInt(&ok);
    if (!ok || !CodePages::IsSupported(page)) {
        why = QStringLiteral("takes 1250, 1251, 1252, 1253, 1254 or 1257");
        return false;
    }
    p.Settings.CodePage = page;
    // Texts set from now on are converted with the new page. Those already in the project keep
    // their bytes, which then stand for other characters: byte 0xC0 is a Latin A with grave in
    // 1252 and a Cyrillic A in 1251.
    Ansi::UsePage(page);
    return true;
}

bool SetFontFile(Lettrix& p, const QString& v, QString& why) {
    if (v.isEmpty()) {
        p.Settings.FontFile.clear();  // an installed face again
        return true;
    }
    const std::string path = PathText::ToSystem(v);
    try {
        const QString family = FontFiles::Family(path);
        // Called for the AppError it may throw; its result is not needed. The project is changed
        // only after this and the conversion of the name have succeeded, so a refused file leaves
        // the old font in place.
        FontFiles::DrawnFamily(path);
        bool ok = false;
        const std::string name = Ansi::ToAnsi(family, &ok);
        if (!ok) {
            why = QStringLiteral("is a font whose family %1 cannot hold").arg(Ansi::PageName());
            return false;
        }
        p.Settings.FontFile = path;
        p.SetTTFName(name);
    } catch (const AppError& error) {
        why = QString::fromStdString(error.Message());
        return false;
    }
    return true;
}

Setter EffectField(const char* key) {
    return [key](Lettrix& p, const QString& v, QString& why) {
        if (v == QLatin1String("none")) {
            // "none" turns off just the effect the key names: with "shadow", the outline and the
            // glow keep their state. The effect's other values are left alone. Fill is undone by
            // emptying its gradient instead.
            EffectSettings& e = p.Effects;
            const std::string k = key;
            e.Outline.On = e.Outline.On && k != "outline";
            e.Shadow.On = e.Shadow.On && k != "shadow";
            e.Glow.On = e.Glow.On && k != "glow";
            if (k == "fill") {
                e.Fill.Gradient.clear();
            }
            return true;
        }
        // DecodeSetting expects the key as the first word. Empty parts are skipped, so extra
        // spaces do no harm: "a  b" for glow gives the words glow, a, b.
        std::vector<std::string> words{key};
        for (const QString& word : v.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            words.push_back(word.toStdString());
        }
        std::string reason;
        if (!EffectsFile::DecodeSetting(words, p.Effects, reason)) {
            why = QString::fromStdString(reason);
            return false;
        }
        return true;
    };
}

// Built on the first call and shared afterwards. An entry added here is both listed by Names and
// accepted by Set, with the names compared exactly, case included.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        {"Name", TextField(&Lettrix::SetName)},
        {"TTFName", SetFace},
        {"Size", SetSize},
        {"Bold", StyleField(&Lettrix::SetBold)},
        {"Italic", StyleField(&Lettrix::SetItalic)},
        {"Underline", StyleField(&Lettrix::SetUnderline)},
        {"Strikethrough", StyleField(&Lettrix::SetStrikethrough)},
        {"Color", ColourField(&Lettrix::Color)},
        {"TransColor", ColourField(&Lettrix::TransColor)},
        {"CharSepExtra", WholeField(&Lettrix::CharSepExtra)},
        {"LineSepExtra", WholeField(&Lettrix::LineSepExtra)},
        {"Proportional", FlagField(&Lettrix::Proportional)},
        {"Serif", FlagField(&Lettrix::Serif)},
        {"Script", FlagField(&Lettrix::Script)},
        {"Postprocessed", FlagField(&Lettrix::Postprocessed)},
        {"CharWidthInc", WholeField(&Lettrix::CharWidthInc)},
        {"CharHeightInc", WholeField(&Lettrix::CharHeightInc)},
        {"Masked", FlagField(&Lettrix::Masked)},
        {"ShadowMask", FlagField(&Lettrix::ShadowMask)},
        {"MaskWidthInc", WholeField(&Lettrix::MaskWidthInc)},
        {"MaskHeightInc", WholeField(&Lettrix::MaskHeightInc)},
        {"ShadowOX", WholeField(&Lettrix::ShadowOX)},
        {"ShadowOY", WholeField(&Lettrix::ShadowOY)},
        {"ShadowXPos", WholeField(&Lettrix::ShadowXPos)},
        {"ShadowYPos", WholeField(&Lettrix::ShadowYPos)},
        {"ShadowColor", ColourField(&Lettrix::ShadowColor)},
        {"InvertMask", FlagField(&Lettrix::InvertMask)},
        {"VariableName", TextField(&Lettrix::SetVariableName)},
        {"CustomVariableName", FlagField(&Lettrix::CustomVariableName)},
        {"GP32FileName", TextField(&Lettrix::SetGP32FileName)},
        {"CustomGP32FileName", FlagField(&Lettrix::CustomGP32FileName)},
        {"Chars", SetChars},
        {"SampleText",
         [](Lettrix& p, const QString& v, QString& why) { return Text(v, p.SampleText, why); }},
        {"Background",
         [](Lettrix& p, const QString& v, QString& why) { return Text(v, p.Background, why); }},
        // The keys of the settings file.
        {"codepage", SetCodePage},
        {"font-file", SetFontFile},
        {"face", SetFace},
        {"outline", EffectField("outline")},
        {"fill", EffectField("fill")},
        {"shadow", EffectField("shadow")},
        {"glow", EffectField("glow")},
    };
    return fields;
}

// The project file keeps each text in a field of fixed width and cuts what is longer, as the
// window's boxes take no more: a longer text is refused, not cut without a word.
bool FitsItsField(const Lettrix& p, const QString& name, QString& why) {
    const struct {
        const char* Name;
        size_t Width;
        const std::string& Value;
    } texts[] = {
        {"Name", ProjectRecord::NameWidth, p.Name()},
        {"TTFName", ProjectRecord::NameWidth, p.TTFName()},
        {"VariableName", ProjectRecord::VariableNameWidth, p.VariableName()},
        {"GP32FileName", ProjectRecord::GP32FileNameWidth, p.GP32FileName()},
        {"SampleText", ProjectRecord::CharsWidth, p.SampleText},
        {"Background", ProjectRecord::BackgroundWidth, p.Background},
    };
    for (const auto& text : texts) {
        // Lengths are counted in bytes of the code page, and a text exactly as long as its field
        // still fits. Names outside the list pass.
        if (name == QLatin1String(text.Name) && text.Value.size() > text.Width) {
            why = QStringLiteral("is %1 bytes long, and the project file keeps at most %2")
                      .arg(text.Value.size())
                      .arg(text.Width);
            return false;
        }
    }
    return true;
}

}  // namespace

namespace ProjectFields {

QStringList Names() {
    QStringList names;
    for (const Field& field : Fields()) {
        names << QString::fromLatin1(field.Name);
    }
    // Every other key of the settings file, with its value as the file holds it.
    for (const SettingsKey& key : SettingsKeys()) {
        // A key that also has a table entry is already listed, so it is not added twice.
        if (!names.contains(QLatin1String(key.Name))) {
            names << QString::fromLatin1(key.Name);
        }
    }
    return names;
}

bool Set(Lettrix& project, const QString& name, const QString& value, QString& why) {
    for (const Field& field : Fields()) {
        if (name == QLatin1String(field.Name)) {
            // The width is checked on the stored value, after the setter has run. When that check
            // fails the project already holds the long text, so a caller that gets false must not
            // go on to save the project.
            return field.Set(project, value, why) && FitsItsField(project, name, why);
        }
    }
    // Reached only by names without a table entry, so codepage and font-file are handled by the
    // setters above and not by the key's Read.
    if (const SettingsKey* key = FindSettingsKey(name.toStdString())) {
        std::string reason;
        if (!key->Read(value.toStdString(), std::string(), project, reason)) {
            why = QString::fromStdString(reason);
            return false;
        }
        return true;
    }
    // info shows the settings file's values under names of its own; they are set by key.
    static const std::pair<const char*, const char*> kSettingsNames[] = {
        {"CodePage", "codepage"},
        {"FontFile", "font-file"},
        {"FixedWidth", "fixed-width"},
        {"Spacing", "spacing"},
    };
    // Case tells the two spellings apart: font-file was taken by the table, while FontFile ends
    // here with a hint to use the key.
    for (const auto& [shown, key] : kSettingsNames) {
        if (name == QLatin1String(shown)) {
            why =
                QStringLiteral("is set with the settings file's key: %1=").arg(QLatin1String(key));
            return false;
        }
    }
    static const QStringList derived = {
        QStringLiteral("File"),          QStringLiteral("Kind"),
        QStringLiteral("FormatVersion"), QStringLiteral("CharCount"),
        QStringLiteral("FringePixels"),
    };
    // This only chooses the wording, as the result is false either way. The patterns can be broad
    // because settable names were matched earlier: Size ends in "Size" and MaskWidthInc begins
    // with "Mask", yet neither gets this far.
    why = derived.contains(name) || name.endsWith(QLatin1String("Size")) ||
                  name.startsWith(QLatin1String("Bitmap")) || name.startsWith(QLatin1String("Mask"))
              ? QStringLiteral("is worked out from the other fields, not set")
              : QStringLiteral("is no field of a project");
    return false;
}

bool IsName(const QString& name) {
    return name == QLatin1String("Name") || name == QLatin1String("VariableName") ||
           name == QLatin1String("GP32FileName") || name == QLatin1String("CustomVariableName") ||
           name == QLatin1String("CustomGP32FileName");
}

bool ShownToAnsi(const QString& text, std::string& bytes) {
    std::string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash starts an escape only before a lower-case x; elsewhere it is an ordinary
        // character. In A\x42 the escape is met at i = 1 and gives the byte 0x42; adding 3 and the
        // loop's own step move i to 5, just past the digits.
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size() &&
            text[i + 1] == QLatin1Char('x')) {
            bool ok = false;
            // Near the end of the text mid returns fewer than two characters. The length test
            // refuses "\x4", which toUInt alone would read as 4.
            const uint byte = text.mid(i + 2, 2).toUInt(&ok, 16);
            if (!ok || text.mid(i + 2, 2).size() != 2) {
                return false;
            }
            out += static_cast<char>(byte);
            i += 3;
            continue;
        }
        bool ok = false;
        out += Ansi::ToAnsi(QString(text[i]), &ok);
        if (!ok) {
            return false;
        }
    }
    // Written only once the whole text has converted. Some setters pass a project's member
    // directly, as for SampleText, and a bad character halfway must not leave it cut short.
    bytes = out;
    return true;
}

void TakeDrawnFace(Lettrix& project) {
    QtSurface surface;
    surface.SetFont(project.RenderFont());
    const FontSpec chosen = surface.Font();
    bool ok = false;
    // With a font file the family name stays, since it belongs to the file. Otherwise the chosen
    // name is taken only if the page in use can hold it and it is not empty; if not, the old name
    // remains.
    if (project.Settings.FontFile.empty()) {
        const std::string name = Ansi::ToAnsi(Ansi::FromAnsi(chosen.Name), &ok);
        if (ok && !name.empty()) {
            project.SetTTFName(name);
        }
    }
    project.UpdateDerivedNames();
    project.SetBold(chosen.Bold);
    project.SetItalic(chosen.Italic);
    project.SetSize(chosen.Size);
    // Repeated after the last setter, so that no derived name is left over from before the styles
    // and size were taken back.
    project.UpdateDerivedNames();
}

bool SizeExports(Lettrix& project, QString& why) {
    QtSurface measuring;
    // Declared after the surface and so destroyed before it; the scope must not outlive the
    // surface it is given.
    MeasuringSurfaceScope scope(measuring);
    try {
        ExportableSize::RefuseTooLarge(project);
    } catch (const AppError& error) {
        // Only a size is refused here: what no smaller size mends is the export's to name.
        const float largest = ExportableSize::Largest(project, project.Size());
        // A size beyond what the file can hold is refused in any case. Otherwise there must be a
        // smaller size that works: with 300 set and 120 found the answer is false, but with 0
        // found it is true and the trouble is left to the export.
        if (ExportableSize::BeyondFile(project.Size()) ||
            (largest > 0.0f && largest < project.Size())) {
            why = QString::fromStdString(error.Description);
            return false;
        }
    }
    return true;
}

float LargestSizeBelow(Lettrix& project) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    const float size = project.Size();
    // Written as a negation so that a NaN size is caught too. An empty problem means that the
    // present size already exports, so there is nothing smaller to offer.
    if (!(size > 0.0f) || ExportableSize::Problem(project, size).empty()) {
        return 0.0f;
    }
    const float largest = ExportableSize::Largest(project, size);
    // A result that is not below the present size also becomes 0, so any positive answer is a real
    // reduction.
    return largest > 0.0f && largest < size ? largest : 0.0f;
}

bool CharsFit(const std::string& chars, QString& why) {
    // The project record pads its texts with spaces and drops them on load, so a space at
    // either end of the set would be gone the next time the project is opened.
    if (!chars.empty() && (chars.front() == ' ' || chars.back() == ' ')) {
        why = QStringLiteral(
            "starts or ends with a space, which the project file cannot keep; "
            "put the space between two other characters");
        return false;
    }
    // A throwaway project counts the characters the way Lettrix does, while the byte limit applies
    // to the raw text. Both are needed: 200 letters and 160 line breaks of two bytes each make 520
    // bytes, which is refused although the letters alone would fit.
    Lettrix probe;
    probe.SetChars(chars);
    if (probe.FontChars().size() > CharsetImport::MaxChars ||
        chars.size() > CharsetImport::MaxBytes) {
        why = QStringLiteral("holds more than 255 characters or 512 bytes");
        return false;
    }
    return true;
}

}  // namespace ProjectFields
