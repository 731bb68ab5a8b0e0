#pragma once

// Skins: one file "<name>.skn" holding a JSON document, gzip-compressed or
// plain. Version 1:
//
//   {
//     "version": 1,
//     "fonts": {
//       "caption": { "family": "DejaVu Sans", "pixelSize": 12, "bold": true },
//       "control": { "family": "DejaVu Sans", "pixelSize": 11 }
//     },
//     "palette": { "Window": "#eef2f7", "WindowText": "#1b2733", ...,
//                  "disabled": { "Text": "#9aa5b1", ... } },
//     "styleSheet": [ "QPushButton {", "  ...", "}" ],
//     "verdict": { "accepted": "#6ad46a", "refused": "#ff8a80" }
//   }
//
// "styleSheet" is one string or an array of lines; it is applied to the
// whole application. "palette" maps colour roles (QPalette's names) to
// colours for every state, and "disabled" overrides roles for disabled
// controls; menus, hints and message boxes draw from it where the style
// sheet says nothing. The caption font is that of group-box captions, the
// control font that of every other control whose font the window does not
// set itself. "verdict", which may be left out, as may either of its
// colours, gives the word check's verdict colours (readableVerdictColour).

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <optional>

namespace lettrino {

inline constexpr int kSkinFormatVersion = 1;
// A skin is a few kilobytes; a gzip stream that inflates past this is not
// one (the file itself is capped at kSkinFileCap).
inline constexpr qsizetype kSkinInflatedCap = 8 * 1024 * 1024;

struct Skin {
    QString styleSheet;
    QPalette palette;
    QFont captionFont;
    QFont controlFont;
    // The word check's verdict colours; invalid where the skin gives none.
    QColor accepted;
    QColor refused;
};

enum class SkinError {
    None,
    EmptyName,      // no skin chosen
    FileMissing,    // no such file
    Unreadable,     // exists but cannot be read (a folder, no rights)
    NotSkinData,    // neither gzip nor JSON, or a damaged gzip stream
    BadContent,     // JSON, but a field is missing or of the wrong kind
    UnknownVersion, // a version this program does not know
    BadStyleSheet,  // Qt's style-sheet parser rejects the sheet
    BadSizes,       // the sheet gives a length or a font size out of range
};

struct SkinLoad {
    std::optional<Skin> skin; // set exactly when error is None
    SkinError error = SkinError::None;
    QString detail;           // what was wrong, for a developer's eyes

    bool ok() const { return error == SkinError::None; }
};

// The skin held in `bytes` (gzip or plain JSON).
SkinLoad parseSkin(const QByteArray &bytes);

// The skin file at `path`.
SkinLoad loadSkinFile(const QString &path);

// The skin `name` of the folder `skinsDir`; an empty name is refused
// before any file is touched.
SkinLoad loadSkin(const QString &skinsDir, const QString &name);

// The neutral skin built into the program (":/skins/SmartStyle.skn"),
// worn until a skin file is loaded.
const Skin &builtInSkin();

// The images (url(...) values) that `styleSheet` names, as written:
// relative names are Qt's to resolve against the current directory.
QStringList styleSheetImages(const QString &styleSheet);

// The first image of `styleSheet` that exists but is not a regular file of
// at most 1 MB (a pipe, a device, a huge file), which Qt would block on or
// read without end; resources are trusted. A skin that names one is refused.
std::optional<QString> unsafeStyleSheetImage(const QString &styleSheet);

// Would Qt's style-sheet parser accept `styleSheet` as a whole? Qt applies
// the rules it read before the first error and drops the rest, so a sheet
// it rejects would half-dress the window.
bool styleSheetAccepted(const QString &styleSheet);

// Sizes a skin may give: a length (padding, border, margin, a control's
// size...) up to kMaxSkinLengthPx either way, and fonts from kMinSkinFontPx to
// kMaxSkinFontPx, the range of the skin's own fonts. Beyond them a skin is a
// mistake or an attack: Qt crashes on paddings of a billion pixels and
// builds windows of gigabytes on paddings of a hundred thousand.
inline constexpr double kMaxSkinLengthPx = 200;
inline constexpr int kMinSkinFontPx = 6;
inline constexpr int kMaxSkinFontPx = 72;

// The first declaration of `styleSheet` whose length or font size is out of
// those ranges, as written ("QLineEdit padding: 1000000000px"); empty when
// there is none. Points count as 4/3 of a pixel, em and ex as `emPixels` and
// half of it.
QString styleSheetSizeProblem(const QString &styleSheet, int emPixels);

// Makes `skin` the look of the whole application: palette, fonts, style
// sheet. Steps whose value is already in force are skipped, so re-applying
// the skin in force costs next to nothing. Needs a QApplication.
void applySkin(const Skin &skin);

// WCAG's relative luminance of a colour (0 black to 1 white), and the
// contrast ratio of two colours (1 to 21).
double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &a, const QColor &b);
// The contrast a text needs to be read on its background.
inline constexpr double kReadableContrast = 4.5;

// The colour of a verdict drawn on `background`: the one the skin gives
// (`given`) when it gives one; otherwise the classic green (0, 128, 0) or
// red (255, 0, 0) when it can be read there, else the nearest shade of it,
// lighter or darker, that can.
QColor readableVerdictColour(bool accepted, const QColor &given, const QColor &background);

// The error as a short English phrase ("file missing"), for logs and tests.
QString skinErrorName(SkinError error);

} // namespace lettrino
