/*
 * Reads skins and turns one into the look of the running application. Bytes from a file or a
 * resource are inflated if they are gzip, parsed as JSON, and read field by field into a Skin. The
 * style sheet is then parsed with Qt's own CSS parser, so that its sizes and image names can be
 * judged before Qt acts on them. The first problem found ends the load with a SkinError and a
 * text, and no partly filled Skin is handed out. Applying a skin is a separate step that changes
 * QApplication's shared palette, fonts and style sheet. The colour functions at the end work
 * without any skin and choose verdict colours by contrast.
 */
#include "skin_file.h"

#include "skin_list.h"
#include "whole_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QToolTip>

#include <private/qcssparser_p.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace lettrino {

namespace {

// Leaves load.skin empty, which keeps SkinLoad's rule that a skin is present exactly when the
// error is None.
SkinLoad failure(SkinError error, const QString &detail)
{
    SkinLoad load;
    load.error = error;
    load.detail = detail;
    return load;
}

// The length is tested first, so empty or one-byte input is never indexed past its end. The casts
// matter where char is signed: there 0x8b would be stored as a negative number and never compare
// equal.
bool isGzip(const QByteArray &bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

// Inflates a whole gzip stream in 16384-byte chunks. Success means that zlib reported the end of
// the stream, which includes its check of the gzip trailer; anything short of that gives nullopt,
// never the part inflated so far.
std::optional<QByteArray> gunzip(const QByteArray &bytes)
{
    // The zeroed struct is required: zlib reads the allocator fields during initialisation, and
    // null there selects its default allocators.
    z_stream stream{};
    // 16 + window bits: a gzip header and trailer, not a zlib one.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;
    // zlib declares its input pointer without const by default, but inflate only reads through it,
    // so the shared bytes are not changed.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // Leaves with zlib's error status still in place, which the test after the loop turns into
        // nullopt.
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        // avail_out is the room left over, so a chunk that ends with 6384 bytes free adds 16384 -
        // 6384 = 10000 bytes.
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
        // Testing after each chunk lets the output pass the cap by one chunk at most before it is
        // dropped. A stream counts as cut short when its input is used up and the chunk still has
        // room; a full chunk proves nothing, since zlib may hold more output, so the loop goes
        // round again.
        if (out.size() > kSkinInflatedCap || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) {
            status = Z_DATA_ERROR; // too large, or the stream stops short
            break;
        }
    }
    // The loop is left with break, not return, so that zlib's internal state is freed on failure
    // as well.
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// On failure `why` receives a phrase without a subject; parseSkin puts "caption font " or "control
// font " before it.
std::optional<QFont> readFont(const QJsonValue &value, QString &why)
{
    // Converting a value of another kind gives an empty object, so the reads below are harmless
    // and the isObject test can wait until after them.
    const QJsonObject o = value.toObject();
    const QString family = o.value(QLatin1String("family")).toString();
    const QJsonValue size = o.value(QLatin1String("pixelSize"));
    const QJsonValue bold = o.value(QLatin1String("bold"));
    if (!value.isObject() || family.isEmpty()) {
        why = QStringLiteral("needs a family");
        return std::nullopt;
    }
    // toInt falls back to 0 for anything that is not a whole number, so 11.5 or "11" ends up below
    // the minimum. The limits 6 and 72 equal kMinSkinFontPx and kMaxSkinFontPx and also stand in
    // the message, so they have to change together.
    const int pixels = size.toInt(0);
    if (!size.isDouble() || pixels < 6 || pixels > 72 || size.toDouble() != pixels) {
        why = QStringLiteral("needs a whole pixelSize from 6 to 72");
        return std::nullopt;
    }
    // Checked before toBool, which would quietly read the string "true" as false.
    if (!bold.isUndefined() && !bold.isBool()) {
        why = QStringLiteral("has a bold that is not true or false");
        return std::nullopt;
    }
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold.toBool(false));
    return font;
}

// Sets `roles` (role name to colour) in `groups` of `palette`.
bool readRoles(const QJsonObject &roles, QPalette &palette, std::initializer_list<QPalette::ColorGroup> groups,
               QString &why)
{
    // Role names are looked up in Qt's own enum, so the JSON keys must be spelled exactly as the
    // QPalette enumerators, case included.
    const QMetaEnum names = QMetaEnum::fromType<QPalette::ColorRole>();
    // A failure part way leaves the earlier roles set in `palette`; readPalette then returns
    // nullopt and drops it.
    for (auto it = roles.begin(); it != roles.end(); ++it) {
        // Not a role but the nested object of overrides, which readPalette handles in a second
        // call.
        if (it.key() == QLatin1String("disabled"))
            continue;
        bool known = false;
        const int role = names.keyToValue(it.key().toLatin1().constData(), &known);
        // NoRole and NColorRoles are enumerators too, so the lookup finds them, but neither stands
        // for a colour that can be set.
        if (!known || role == QPalette::NoRole || role == QPalette::NColorRoles) {
            why = QStringLiteral("unknown palette role \"%1\"").arg(it.key());
            return false;
        }
        const QColor colour = QColor::fromString(it.value().toString());
        if (!it.value().isString() || !colour.isValid()) {
            why = QStringLiteral("palette role \"%1\" is not a colour").arg(it.key());
            return false;
        }
        for (QPalette::ColorGroup group : groups)
            palette.setColor(group, static_cast<QPalette::ColorRole>(role), colour);
    }
    return true;
}

// The verdict colours, when the skin gives them.
bool readVerdict(const QJsonValue &value, QColor &accepted, QColor &refused, QString &why)
{
    // Both colours then stay invalid, which readableVerdictColour takes as a request to choose one
    // itself. A JSON null is not undefined and is refused below.
    if (value.isUndefined())
        return true;
    if (!value.isObject()) {
        why = QStringLiteral("verdict is not an object");
        return false;
    }
    const QJsonObject colours = value.toObject();
    for (auto it = colours.begin(); it != colours.end(); ++it) {
        const bool isAccepted = it.key() == QLatin1String("accepted");
        // An unknown key is an error, so a misspelt name is reported instead of silently losing
        // its colour.
        if (!isAccepted && it.key() != QLatin1String("refused")) {
            why = QStringLiteral("unknown verdict colour \"%1\"").arg(it.key());
            return false;
        }
        const QColor colour = QColor::fromString(it.value().toString());
        if (!it.value().isString() || !colour.isValid()) {
            why = QStringLiteral("verdict colour \"%1\" is not a colour").arg(it.key());
            return false;
        }
        (isAccepted ? accepted : refused) = colour;
    }
    return true;
}

// Builds the palette in layers, each overriding the one before: shades derived from Button and
// Window, then the named roles in all three groups, then the disabled ones.
std::optional<QPalette> readPalette(const QJsonValue &value, QString &why)
{
    if (!value.isObject()) {
        why = QStringLiteral("needs a palette object");
        return std::nullopt;
    }
    const QJsonObject roles = value.toObject();
    // Read ahead of the other roles because the QPalette constructor needs them; readRoles meets
    // both again and sets the same colours.
    const QColor button = QColor::fromString(roles.value(QLatin1String("Button")).toString());
    const QColor window = QColor::fromString(roles.value(QLatin1String("Window")).toString());
    if (!button.isValid() || !window.isValid()) {
        why = QStringLiteral("palette needs Button and Window colours");
        return std::nullopt;
    }
    // Shades the skin leaves out (Light, Dark, Mid...) follow from these two.
    QPalette palette(button, window);
    if (!readRoles(roles, palette, {QPalette::Active, QPalette::Inactive, QPalette::Disabled}, why))
        return std::nullopt;
    // Must follow the call above, which writes the Disabled group as well. With Text "#1b2733" and
    // a disabled Text "#9aa5b1", the first call sets all three groups and this one replaces the
    // last; in the other order the override would be lost.
    const QJsonValue disabled = roles.value(QLatin1String("disabled"));
    if (!disabled.isUndefined()) {
        if (!disabled.isObject()) {
            why = QStringLiteral("palette \"disabled\" is not an object");
            return std::nullopt;
        }
        if (!readRoles(disabled.toObject(), palette, {QPalette::Disabled}, why))
            return std::nullopt;
    }
    return palette;
}

// A missing value is neither string nor array and gives nullopt, while an empty array joins to an
// empty sheet and is accepted. One element that is not a string refuses the whole array.
std::optional<QString> readStyleSheet(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (!value.isArray())
        return std::nullopt;
    QStringList lines;
    for (const QJsonValue &line : value.toArray()) {
        if (!line.isString())
            return std::nullopt;
        lines.append(line.toString());
    }
    return lines.join(QLatin1Char('\n'));
}

// Qt shares one QFont between the application font and any copy of it; a
// widget whose class font is such a copy takes its parent's font instead.
QFont unshared(const QFont &font)
{
    // Built anew from its properties, since a plain copy would share the data. Only what readFont
    // sets is carried over, so a further font property in skins has to be added here and in
    // sameFont.
    QFont copy(font.family());
    copy.setPixelSize(font.pixelSize());
    copy.setBold(font.bold());
    return copy;
}

// What a skin says about a font; the rest is Qt's to resolve.
bool sameFont(const QFont &a, const QFont &b)
{
    return a.family() == b.family() && a.pixelSize() == b.pixelSize() && a.bold() == b.bold();
}

} // namespace

namespace {

// Declarations whose plain numbers are pixels, as Qt reads them.
bool takesPixelNumbers(const QCss::Declaration &declaration)
{
    using namespace QCss;
    // A property missing from this list has its plain numbers skipped by declarationSizeProblem;
    // values with a unit are checked there whatever the property.
    switch (declaration.d->propertyId) {
    case Margin: case MarginBottom: case MarginLeft: case MarginRight: case MarginTop:
    case Padding: case PaddingLeft: case PaddingRight: case PaddingTop: case PaddingBottom:
    case Border: case BorderLeft: case BorderRight: case BorderTop: case BorderBottom:
    case BorderLeftWidth: case BorderRightWidth: case BorderTopWidth: case BorderBottomWidth: case BorderWidth:
    case BorderTopLeftRadius: case BorderTopRightRadius: case BorderBottomLeftRadius: case BorderBottomRightRadius:
    case BorderRadius: case BorderImage: case QtSpacing:
    case Width: case Height: case MinimumWidth: case MinimumHeight: case MaximumWidth: case MaximumHeight:
    case Left: case Right: case Top: case Bottom:
    case Outline: case OutlineOffset: case OutlineWidth: case OutlineRadius: case OutlineTopLeftRadius:
    case OutlineTopRightRadius: case OutlineBottomLeftRadius: case OutlineBottomRightRadius:
    case TextIndent: case QtBlockIndent: case QtListIndent:
        return true;
    // Such properties have no id of their own in the parser, so they can only be told apart by
    // name.
    case UnknownProperty: {
        // Read by the widget style by name, or set on the widget itself.
        const QString &name = declaration.d->property;
        return name.compare(QLatin1String("icon-size"), Qt::CaseInsensitive) == 0 ||
               name.startsWith(QLatin1String("qproperty-"), Qt::CaseInsensitive);
    }
    default:
        return false;
    }
}

struct Pixels {
    double value = 0;
    bool fontUnit = false; // px or pt, the only units Qt reads a font size in
};

// A number or a length in pixels, read the way Qt reads it: a two-letter
// unit at the end, the rest a number.
Pixels pixelsOf(const QCss::Value &value, int emPixels)
{
    // With emPixels 12, "9pt" gives 9 * 4/3 = 12, "2em" gives 24 and "3ex" gives 18.
    QString text = value.variant.toString().trimmed();
    double factor = 1;
    bool fontUnit = false;
    if (text.endsWith(QLatin1String("px"), Qt::CaseInsensitive)) {
        fontUnit = true;
    } else if (text.endsWith(QLatin1String("pt"), Qt::CaseInsensitive)) {
        factor = 4.0 / 3.0;
        fontUnit = true;
    } else if (text.endsWith(QLatin1String("em"), Qt::CaseInsensitive)) {
        factor = emPixels;
    } else if (text.endsWith(QLatin1String("ex"), Qt::CaseInsensitive)) {
        factor = emPixels / 2.0;
    }
    // Any two-letter ending of a length is cut off, also one not matched above, whose number then
    // counts as pixels with factor 1.
    if (value.type == QCss::Value::Length && text.size() >= 2 && text.back().isLetter())
        text.chop(2);
    bool ok = false;
    const double number = text.toDouble(&ok);
    return {ok ? number * factor : 0, fontUnit};
}

QString describe(const QCss::Declaration &declaration, const QString &selector)
{
    QStringList values;
    for (const QCss::Value &v : declaration.d->values)
        values.append(v.toString());
    return selector + QLatin1Char(' ') + declaration.d->property + QStringLiteral(": ") + values.join(QLatin1Char(' '));
}

// Returns the text of the declaration at its first value out of range, or an empty string when all
// its values pass.
QString declarationSizeProblem(const QCss::Declaration &declaration, const QString &selector, int emPixels)
{
    const QCss::Property property = declaration.d->propertyId;
    // The font shorthand carries a size among its other values, so it gets the font limits too.
    const bool fontSize = property == QCss::FontSize || property == QCss::Font;
    const bool pixelNumbers = takesPixelNumbers(declaration);
    for (const QCss::Value &value : declaration.d->values) {
        // Qt reads a percentage there as a number of pixels too.
        const bool length = value.type == QCss::Value::Length;
        const bool number = value.type == QCss::Value::Number || value.type == QCss::Value::Percentage;
        // Plain numbers count only where Qt takes them as pixels: "font-weight: 700" is skipped,
        // "padding: 700" is not.
        if (!length && !(number && pixelNumbers))
            continue;
        const Pixels pixels = pixelsOf(value, emPixels);
        // Tested before the ranges because a NaN fails every comparison and would pass both of
        // them.
        if (!std::isfinite(pixels.value))
            return describe(declaration, selector);
        if (fontSize) {
            // The limits apply after conversion: 60pt is 80 px and refused, 9pt is 12 px and
            // accepted.
            if (length && pixels.fontUnit && (pixels.value < kMinSkinFontPx || pixels.value > kMaxSkinFontPx))
                return describe(declaration, selector);
        } else if (std::abs(pixels.value) > kMaxSkinLengthPx) {
            // The absolute value covers negative margins and offsets: 200 and -200 pass, 201 and
            // -201 do not.
            return describe(declaration, selector);
        }
    }
    return QString();
}

// Every rule of a parsed sheet, a page rule as a rule without selector.
QList<QCss::StyleRule> allRules(const QCss::StyleSheet &parsed)
{
    // Rules with a type or name selector sit in the indexes, not in the list.
    QList<QCss::StyleRule> rules = parsed.styleRules;
    // Both indexes are hashes, so the combined list does not follow the order of the sheet. It
    // serves for inspecting declarations, not for working out which rule wins.
    rules += parsed.nameIndex.values();
    rules += parsed.idIndex.values();
    for (const QCss::MediaRule &media : parsed.mediaRules)
        rules += media.styleRules;
    for (const QCss::PageRule &page : parsed.pageRules) {
        QCss::StyleRule rule;
        rule.declarations = page.declarations;
        rules.append(rule);
    }
    return rules;
}

QString sizeProblem(const QCss::StyleSheet &parsed, int emPixels)
{
    for (const QCss::StyleRule &rule : allRules(parsed)) {
        // Used only for the message: the element name of the rule's first selector, so "QLineEdit,
        // QLabel" is reported as QLineEdit. It is empty for page rules and for selectors without a
        // type.
        const QString selector = rule.selectors.isEmpty() || rule.selectors.first().basicSelectors.isEmpty()
            ? QString()
            : rule.selectors.first().basicSelectors.first().elementName;
        for (const QCss::Declaration &declaration : rule.declarations)
            if (QString problem = declarationSizeProblem(declaration, selector, emPixels); !problem.isEmpty())
                return problem;
    }
    return QString();
}

} // namespace

// The parser's verdict is ignored here, so for a sheet with a syntax error the answer covers just
// the rules that were read; styleSheetAccepted answers the other question.
QString styleSheetSizeProblem(const QString &styleSheet, int emPixels)
{
    QCss::Parser parser(styleSheet);
    QCss::StyleSheet parsed;
    parser.parse(&parsed);
    return sizeProblem(parsed, emPixels);
}

bool styleSheetAccepted(const QString &styleSheet)
{
    QCss::Parser parser(styleSheet);
    QCss::StyleSheet parsed;
    return parser.parse(&parsed);
}

// An image named twice is listed twice, and a sheet the parser rejects yields an empty list.
QStringList styleSheetImages(const QString &styleSheet)
{
    QCss::Parser parser(styleSheet);
    QCss::StyleSheet parsed;
    QStringList images;
    if (!parser.parse(&parsed))
        return images;
    for (const QCss::StyleRule &rule : allRules(parsed))
        for (const QCss::Declaration &declaration : rule.declarations)
            for (const QCss::Value &value : declaration.d->values)
                if (value.type == QCss::Value::Uri)
                    images.append(value.variant.toString());
    return images;
}

std::optional<QString> unsafeStyleSheetImage(const QString &styleSheet)
{
    for (const QString &image : styleSheetImages(styleSheet)) {
        // A leading colon marks a path in Qt's resource system, which lies in memory and cannot
        // block.
        if (image.startsWith(QLatin1Char(':')))
            continue; // built into the program
        // Qt opens and reads these itself, blocking on a pipe and without
        // end on a device; a missing image it merely leaves out.
        const QFileInfo info(image);
        // exists() comes first so that a missing image passes; a folder, pipe or device then fails
        // isFile, and a regular file is held to the same cap as a skin file.
        if (info.exists() && (!info.isFile() || info.size() > kSkinFileCap))
            return image;
    }
    return std::nullopt;
}

// Works on the bytes alone and touches no file. The steps run from the container inwards: gzip,
// JSON, version, fields, style sheet, sizes. Each relies on the one before, and the first to fail
// decides the error.
SkinLoad parseSkin(const QByteArray &bytes)
{
    QByteArray json = bytes;
    if (isGzip(bytes)) {
        std::optional<QByteArray> inflated = gunzip(bytes);
        if (!inflated)
            return failure(SkinError::NotSkinData, QStringLiteral("damaged gzip data"));
        json = *inflated;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return failure(SkinError::NotSkinData,
                       parseError.error != QJsonParseError::NoError
                           ? QStringLiteral("not gzip nor JSON: %1").arg(parseError.errorString())
                           : QStringLiteral("JSON that is not an object"));
    const QJsonObject root = doc.object();

    // Judged before any other field, so a skin of another version is reported as such and not as
    // one with bad content.
    const QJsonValue version = root.value(QLatin1String("version"));
    // Comparing as double refuses 1.5 as well as 2. The value is wrapped in an array because
    // QJsonDocument holds just arrays and objects; the message therefore reads "version [2], this
    // program reads 1".
    if (!version.isDouble() || version.toDouble() != kSkinFormatVersion)
        return failure(SkinError::UnknownVersion,
                       QStringLiteral("version %1, this program reads %2")
                           .arg(version.isUndefined() ? QStringLiteral("missing")
                                                      : QString::fromUtf8(QJsonDocument(QJsonArray{version})
                                                                              .toJson(QJsonDocument::Compact)))
                           .arg(kSkinFormatVersion));

    Skin skin;
    QString why;
    // A missing "fonts" becomes an empty object, and readFont then reports that the caption font
    // needs a family.
    const QJsonObject fonts = root.value(QLatin1String("fonts")).toObject();
    std::optional<QFont> caption = readFont(fonts.value(QLatin1String("caption")), why);
    if (!caption)
        return failure(SkinError::BadContent, QStringLiteral("caption font ") + why);
    std::optional<QFont> control = readFont(fonts.value(QLatin1String("control")), why);
    if (!control)
        return failure(SkinError::BadContent, QStringLiteral("control font ") + why);
    std::optional<QPalette> palette = readPalette(root.value(QLatin1String("palette")), why);
    if (!palette)
        return failure(SkinError::BadContent, why);
    if (!readVerdict(root.value(QLatin1String("verdict")), skin.accepted, skin.refused, why))
        return failure(SkinError::BadContent, why);
    std::optional<QString> sheet = readStyleSheet(root.value(QLatin1String("styleSheet")));
    if (!sheet)
        return failure(SkinError::BadContent, QStringLiteral("styleSheet is neither a string nor an array of lines"));
    // Parsed once here, and the result is used again for the size check, instead of calling the
    // public functions that each parse the text anew.
    QCss::Parser sheetParser(*sheet);
    QCss::StyleSheet parsedSheet;
    if (!sheetParser.parse(&parsedSheet))
        return failure(SkinError::BadStyleSheet, QStringLiteral("Qt cannot parse the style sheet"));
    // The larger font stands for one em, which makes the check the stricter one: with fonts of 12
    // and 11 px, 17em counts as 204 and is refused, though it would be 187 in the smaller font.
    const QString sizes = sizeProblem(parsedSheet, qMax(caption->pixelSize(), control->pixelSize()));
    if (!sizes.isEmpty())
        return failure(SkinError::BadSizes, QStringLiteral("size out of range: ") + sizes);

    // The verdict colours are already in place, written by readVerdict; the remaining fields are
    // moved over once everything has passed.
    skin.captionFont = *caption;
    skin.controlFont = *control;
    skin.palette = *palette;
    skin.styleSheet = *sheet;
    SkinLoad load;
    load.skin = std::move(skin);
    return load;
}

SkinLoad loadSkinFile(const QString &path)
{
    // A skin is a few kilobytes: a larger file is a mistake, and a pipe or
    // a device in its place is refused before it can block or flood us.
    const FileRead read = readWholeFile(path, kSkinFileCap);
    // There is no default case, so a compiler that warns about unhandled enumerators will point
    // here when ReadFailure grows.
    switch (read.failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::Missing:
        return failure(SkinError::FileMissing, path);
    case ReadFailure::TooLarge:
        return failure(SkinError::NotSkinData, path + QStringLiteral(": ") + read.reason);
    case ReadFailure::NotRegular:
    case ReadFailure::Unreadable:
        return failure(SkinError::Unreadable, path + QStringLiteral(": ") + read.reason);
    }
    SkinLoad load = parseSkin(read.bytes);
    // Done here and not in parseSkin because it looks at the file system. ok() guarantees that
    // load.skin may be dereferenced.
    if (load.ok())
        if (const auto image = unsafeStyleSheetImage(load.skin->styleSheet))
            return failure(SkinError::BadContent,
                           QStringLiteral("%1: the image %2 is not a regular file of at most 1 MB").arg(path, *image));
    // parseSkin does not know the path, so its messages get it here; the returns above have
    // already put it in theirs.
    if (!load.ok())
        load.detail = path + QStringLiteral(": ") + load.detail;
    return load;
}

SkinLoad loadSkin(const QString &skinsDir, const QString &name)
{
    if (name.isEmpty())
        return failure(SkinError::EmptyName, QStringLiteral("no skin chosen"));
    return loadSkinFile(skinFilePath(skinsDir, name));
}

// The skin is loaded on the first call and kept for the life of the program, so the reference
// stays valid. The fallback takes the application's palette and font as they are at that first
// call, so it has to come before another skin is applied if Qt's own look is wanted.
const Skin &builtInSkin()
{
    static const Skin skin = [] {
        SkinLoad load = loadSkinFile(QStringLiteral(":/skins/SmartStyle.skn"));
        // The resource is checked when the program is built; should it ever
        // be unreadable, Qt's own look is the neutral one.
        return load.ok() ? *load.skin : Skin{QString(), QApplication::palette(), QApplication::font(),
                                             QApplication::font(), QColor(), QColor()};
    }();
    return skin;
}

// Fonts are set before the style sheet because em sizes in the sheet are worked out from them.
void applySkin(const Skin &skin)
{
    // Tooltips keep a palette of their own, so they are given the skin's colours explicitly.
    if (QApplication::palette() != skin.palette) {
        QApplication::setPalette(skin.palette);
        QToolTip::setPalette(skin.palette);
    }
    // Group boxes take the caption font as their class font; every other
    // control the control font, set on QWidget as well so that a control
    // inside a group box does not inherit the caption font from it.
    const bool fontsChanged = !sameFont(QApplication::font(), skin.controlFont) ||
                              !sameFont(QApplication::font("QWidget"), skin.controlFont) ||
                              !sameFont(QApplication::font("QGroupBox"), skin.captionFont);
    // All three are set even if one differs, and in this order: the first call drops the class
    // fonts, so made later it would undo the other two.
    if (fontsChanged) {
        QApplication::setFont(unshared(skin.controlFont)); // also forgets the class fonts
        QApplication::setFont(unshared(skin.controlFont), "QWidget");
        QApplication::setFont(unshared(skin.captionFont), "QGroupBox");
    }
    // Sizes in the sheet given in em follow the fonts, and are only worked
    // out again when the sheet is set.
    if (fontsChanged || qApp->styleSheet() != skin.styleSheet)
        qApp->setStyleSheet(skin.styleSheet);
}

// Undoes the sRGB encoding of each channel, then adds them weighted by how bright they look. The
// weights sum to 1, so white gives 1, pure red 0.2126, and the green (0, 128, 0) about 0.154.
double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// The order of the arguments does not matter. Adding 0.05 keeps the divisor above zero, and black
// on white gives 1.05 / 0.05 = 21.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableVerdictColour(bool accepted, const QColor &given, const QColor &background)
{
    // A colour from the skin is used as it is, without a contrast test.
    if (given.isValid())
        return given;
    const QColor classic = accepted ? QColor(0, 128, 0) : QColor(255, 0, 0);
    // On white the green reaches 1.05 / 0.204, about 5.1, and is kept; the red reaches 1.05 /
    // 0.263, about 4.0, and goes on to the search.
    if (contrastRatio(classic, background) >= kReadableContrast)
        return classic;
    // The same hue and saturation, its lightness moved away from the
    // background's, one step at a time: the first shade that reads is the
    // nearest to the classic one. Should neither way reach the contrast (a
    // mid-grey background), the shade that comes closest.
    const int hue = classic.hslHue(), saturation = classic.hslSaturation(), lightness = classic.lightness();
    // Decides which way to search first: lighter on a background darker than the classic colour,
    // otherwise darker. On white the red has to fall from luminance 0.213 to about 0.183.
    const bool darkBackground = relativeLuminance(background) < relativeLuminance(classic);
    QColor best = classic;
    // The second direction is needed when the first runs out. For red on a background of luminance
    // 0.2, even white gives just 1.05 / 0.25 = 4.2, while going darker can reach 0.25 / 0.05 = 5
    // at black.
    for (const int step : {darkBackground ? 1 : -1, darkBackground ? -1 : 1}) {
        for (int l = lightness; l >= 0 && l <= 255; l += step) {
            const QColor shade = QColor::fromHsl(hue, saturation, l).toRgb();
            if (contrastRatio(shade, background) >= kReadableContrast)
                return shade;
            // The strict comparison keeps the earlier shade on a tie, which within one direction
            // is the one nearer to the classic colour.
            if (contrastRatio(shade, background) > contrastRatio(best, background))
                best = shade;
        }
    }
    return best;
}

QString skinErrorName(SkinError error)
{
    switch (error) {
    case SkinError::None: return QStringLiteral("no error");
    case SkinError::EmptyName: return QStringLiteral("empty name");
    case SkinError::FileMissing: return QStringLiteral("file missing");
    case SkinError::Unreadable: return QStringLiteral("unreadable");
    case SkinError::NotSkinData: return QStringLiteral("not gzip nor JSON");
    case SkinError::BadContent: return QStringLiteral("bad content");
    case SkinError::UnknownVersion: return QStringLiteral("unknown version");
    case SkinError::BadStyleSheet: return QStringLiteral("style sheet rejected");
    case SkinError::BadSizes: return QStringLiteral("sizes out of range");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so that a new
    // SkinError can draw a compiler warning.
    return QString();
}

} // namespace lettrino
