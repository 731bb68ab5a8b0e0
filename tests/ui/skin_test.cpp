// Skins: reading a skin file, listing the installed skins, the saved-skin
// rule, the shipped skins, and applying a skin to the application.
#include "Lettrino_main.h"
#include "window_controls.h"
#include "fields.h"
#include "install_fixture.h"
#include "quiet_offscreen.h"
#include "skin_file.h"
#include "skin_list.h"
#include "test_files.h"
#include "ui_texts.h"
#include "whole_file.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTabWidget>

#include <algorithm>

#include <sys/stat.h>
#include <zlib.h>

using namespace lettrino;

// Lets SkinError be a column type of the data tables, for addColumn and QFETCH alike. The macro
// specialises a Qt template, so it has to stay at global scope, outside the namespaces.
Q_DECLARE_METATYPE(lettrino::SkinError)

namespace {

// Packs the bytes in one deflate call, with no loop, which works only because the output buffer is
// sized for the worst case beforehand. A failure comes back as an empty array rather than a
// half-written stream, so a caller can tell it from a packed result: even empty input gives a gzip
// header and trailer.
QByteArray gzip(const QByteArray &plain)
{
    // Zeroing the struct leaves zalloc, zfree and opaque null, which zlib reads as a request for
    // its default allocators. Adding 16 to MAX_WBITS makes deflate write a gzip header and trailer
    // instead of the zlib wrapper.
    z_stream s{};
    if (deflateInit2(&s, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the largest size a single Z_FINISH call can need, and it depends on the
    // settings above, so it has to come after deflateInit2. The 32 bytes on top are slack.
    QByteArray out(static_cast<qsizetype>(deflateBound(&s, static_cast<uLong>(plain.size()))) + 32, '\0');
    // The const_cast is there because next_in may be declared as a pointer to non-const; deflate
    // only reads the input.
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    s.avail_in = static_cast<uInt>(plain.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&s, Z_FINISH);
    // The buffer was allocated at its upper bound, so it is cut down to the bytes actually
    // written. Without this the file would carry a tail of zeros after the gzip trailer.
    out.truncate(static_cast<qsizetype>(s.total_out));
    deflateEnd(&s);
    // With Z_FINISH, only Z_STREAM_END means that all the input was consumed and the trailer
    // written.
    return status == Z_STREAM_END ? out : QByteArray();
}

// A small valid skin; tests change one field at a time.
QJsonObject fixtureSkin(int captionPixels = 12)
{
    // The caption is bold and by default 12 px, the control font 11 px and not bold, so a test can
    // tell which of the two a widget got. The style sheet is given as an array of two lines, which
    // skinContentIsRead relies on when it counts exactly one line break in the joined sheet.
    // Callers vary captionPixels to get skins that differ in nothing else.
    return QJsonObject{
        {QStringLiteral("version"), 1},
        {QStringLiteral("fonts"),
         QJsonObject{
             {QStringLiteral("caption"), QJsonObject{{QStringLiteral("family"), QStringLiteral("DejaVu Sans")},
                                                     {QStringLiteral("pixelSize"), captionPixels},
                                                     {QStringLiteral("bold"), true}}},
             {QStringLiteral("control"), QJsonObject{{QStringLiteral("family"), QStringLiteral("Liberation Sans")},
                                                     {QStringLiteral("pixelSize"), 11}}},
         }},
        {QStringLiteral("palette"),
         QJsonObject{{QStringLiteral("Window"), QStringLiteral("#102030")},
                     {QStringLiteral("Button"), QStringLiteral("#203040")},
                     {QStringLiteral("WindowText"), QStringLiteral("#f0f0f0")},
                     {QStringLiteral("disabled"), QJsonObject{{QStringLiteral("WindowText"), QStringLiteral("#808080")}}}}},
        {QStringLiteral("styleSheet"),
         QJsonArray{QStringLiteral("QGroupBox { border: 1px solid #405060; }"),
                    QStringLiteral("QGroupBox::title { subcontrol-origin: border; padding: 2px 6px; }")}},
    };
}

QByteArray toBytes(const QJsonObject &o)
{
    return QJsonDocument(o).toJson();
}

// The selectors of a style sheet, one entry per selector of each rule.
QSet<QString> selectorsOf(QString sheet)
{
    // The match is non-greedy, so it stops at the first end mark and does not swallow the rules
    // between two comments. The dot has to match line breaks as well, for comments that run over
    // several lines.
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // Comments go before the scan, because a brace or comma inside one would be taken for the
    // sheet's own.
    sheet.remove(comments);
    QSet<QString> selectors;
    qsizetype start = 0;
    // Takes the text between the end of one rule and the next opening brace as a selector list,
    // then jumps past the closing brace. For "QMenu, QLabel { a } QToolTip { b }" the first pass
    // inserts QMenu and QLabel, the second QToolTip. It reads flat rules: the first closing brace
    // after an opening one ends the rule.
    while (true) {
        const qsizetype open = sheet.indexOf(QLatin1Char('{'), start);
        if (open < 0)
            break;
        // simplified() trims the ends and turns inner runs of blanks and line breaks into one
        // space, so a descendant selector written over two lines still equals "UpDown
        // QToolButton".
        for (const QString &s : sheet.mid(start, open - start).split(QLatin1Char(',')))
            selectors.insert(s.simplified());
        const qsizetype close = sheet.indexOf(QLatin1Char('}'), open);
        // A rule that is never closed ends the scan; its selectors are already in the set by then.
        if (close < 0)
            break;
        start = close + 1;
    }
    return selectors;
}

QString skinSourceDir()
{
    return QStringLiteral(LETTRINO_SOURCE_DIR "/data/skins");
}

// The data tables for shipped skins loop over this list, so a skin added to the installation is
// tested only once its name stands here. verdictsReadOnEveryShippedSkin also counts on both Clouds
// and Contrast being installed.
QStringList shippedSkinNames()
{
    return {QStringLiteral("Clouds"), QStringLiteral("Midnight"), QStringLiteral("Parchment"),
            QStringLiteral("Contrast")};
}

// Asks the widget's current style for the caption's rectangle, so the answer follows the skin
// applied at the time of the call. Two skins are compared by calling it once under each.
int captionHeight(QGroupBox *box)
{
    QStyleOptionGroupBox option;
    // initFrom fills in what every widget has, such as rectangle, font metrics and palette, but
    // not the title. The text and the sub-controls have to be set by hand, or the style would
    // measure a box without a caption.
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box).height();
}

// An installation in `dir` with the shipped skins, started
// with `skin` and `layout` in French.
bool installShippedSkins(const QString &dir)
{
    if (!completeInstallation(dir))
        return false;
    for (const QString &name : shippedSkinNames()) {
        const QString target = skinFilePath(QDir(dir).filePath(QStringLiteral("Skins")), name);
        // QFile::copy refuses to overwrite, so a file already standing under the skin's name must
        // be removed first. The result of remove() is not needed: with nothing there it fails
        // harmlessly, and a file that could not be removed makes the copy fail.
        QFile::remove(target);
        if (!QFile::copy(QStringLiteral(LETTRINO_SKIN_DIR "/") + name + QStringLiteral(".skn"), target))
            return false;
    }
    return true;
}

// Builds the text of Lettrino.ini, one "key:value" per line with CRLF ends. Names pass through
// Latin-1, so skin and layout names must stay within that character set. The language is fixed to
// French, which is why the tests started from it compare against French texts first.
QByteArray settingsWith(const QString &skin, const QString &layout)
{
    return "Apparence:" + layout.toLatin1() + "\r\nLeft:0\r\nTop:0\r\nSkin:" + skin.toLatin1() +
           "\r\nLangue:francais\r\nDicoref:ODS\r\n";
}

// The colour most pixels of `image` have.
QColor commonestColour(const QImage &image)
{
    // Tallies every pixel by its exact value. The result is meaningful where one flat colour
    // covers more of the image than any single other value; on a tie, hash order decides.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // An empty image leaves both starting values untouched and so yields black.
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    // fromRgb ignores the alpha byte, so the result is opaque and can be compared with opaque
    // palette colours.
    return QColor::fromRgb(commonest);
}

// The match is exact to the last bit of red, green and blue, with alpha left out. For smoothed
// text this means that at least one pixel must be painted in the full text colour, since edge
// pixels are blends with the background.
bool hasColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// Counts the events by which Qt re-dresses a widget.
class RedressCounter : public QObject {
public:
    int count = 0;

protected:
    // Returning false lets the event go on to the widget, so the label restyles itself just as it
    // would without the filter. Only events sent to the object the filter is installed on are
    // counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::ApplicationFontChange:
        case QEvent::ApplicationPaletteChange:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

// Qt Test runs each private slot as a test and repeats it for every row of the slot named after it
// with _data. Files live in a temporary folder made afresh for each row, but the application's
// style sheet, palette and fonts outlive a test. A test that needs a certain look therefore has to
// apply it first and must not count on what ran before.
class SkinTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installQuietOffscreen(); }

    void loadErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // written as "<name>.skn" unless null
        QTest::addColumn<SkinError>("error");

        // insert() replaces the whole value under a top-level key and merges nothing. A row about
        // one palette entry or one font must therefore spell out the other entries it wants to
        // keep.
        auto with = [](const QString &key, const QJsonValue &value) {
            QJsonObject o = fixtureSkin();
            o.insert(key, value);
            return toBytes(o);
        };
        const QByteArray good = gzip(toBytes(fixtureSkin()));
        // A null array means that no file is written, so this row and the next call loadSkin on an
        // empty folder. They differ in the name alone: an empty one has an error of its own and is
        // not reported as a missing file.
        QTest::newRow("empty name") << QString() << QByteArray() << SkinError::EmptyName;
        QTest::newRow("file missing") << QStringLiteral("Gone") << QByteArray() << SkinError::FileMissing;
        QTest::newRow("plain text") << QStringLiteral("Text") << QByteArray("not a skin\n") << SkinError::NotSkinData;
        // QByteArray("") is empty but not null, so a file of zero bytes is written. With
        // QByteArray() the row would test a missing file instead.
        QTest::newRow("empty file") << QStringLiteral("Empty") << QByteArray("") << SkinError::NotSkinData;
        // The length is passed because the fourth byte is zero: 4 header bytes and 15 of text make
        // 19. Without it the array would end at the first zero, after three bytes.
        QTest::newRow("damaged gzip") << QStringLiteral("Damaged")
                                      << QByteArray("\x1f\x8b\x08\x00garbage-garbage", 19) << SkinError::NotSkinData;
        // The first half of a valid stream has a sound header and sound data but no end, so the
        // loader has to notice that inflating stopped before the stream was complete.
        QTest::newRow("truncated gzip") << QStringLiteral("Short") << good.left(good.size() / 2)
                                        << SkinError::NotSkinData;
        // The gzip layer is sound here and only the JSON inside is not, while the next row is
        // valid JSON whose top level is not an object. Both count as not being skin data, the same
        // as plain text.
        QTest::newRow("gzip of text") << QStringLiteral("Zipped") << gzip("hello") << SkinError::NotSkinData;
        QTest::newRow("JSON array") << QStringLiteral("Array") << QByteArray("[1, 2]") << SkinError::NotSkinData;
        // Only the number 1 passes as a version. A later number, the text "1" and a missing key
        // all give UnknownVersion, so a skin of another format is named as such and not as
        // damaged.
        QTest::newRow("version 2") << QStringLiteral("Future") << with(QStringLiteral("version"), 2)
                                   << SkinError::UnknownVersion;
        QTest::newRow("version as text") << QStringLiteral("Text version") << with(QStringLiteral("version"), QStringLiteral("1"))
                                         << SkinError::UnknownVersion;
        QJsonObject noVersion = fixtureSkin();
        noVersion.remove(QStringLiteral("version"));
        QTest::newRow("no version") << QStringLiteral("Unversioned") << toBytes(noVersion) << SkinError::UnknownVersion;
        QTest::newRow("unclosed rule") << QStringLiteral("Unclosed")
                                       << with(QStringLiteral("styleSheet"), QStringLiteral("QPushButton { color: red;"))
                                       << SkinError::BadStyleSheet;
        QTest::newRow("declarations without a selector")
            << QStringLiteral("Bare") << with(QStringLiteral("styleSheet"), QStringLiteral("color: red;"))
            << SkinError::BadStyleSheet;
        // The sheet has one closing brace too many. Packing it shows that the style sheet check
        // runs on the inflated text too.
        QTest::newRow("bad sheet in gzip")
            << QStringLiteral("Bad zipped")
            << gzip(with(QStringLiteral("styleSheet"), QStringLiteral("QLineEdit { color: red; } }")))
            << SkinError::BadStyleSheet;
        // Sizes that crash Qt or build windows of gigabytes.
        QTest::newRow("huge padding")
            << QStringLiteral("Padding")
            << gzip(with(QStringLiteral("styleSheet"), QStringLiteral("QLineEdit { padding: 1000000000px }")))
            << SkinError::BadSizes;
        // The harmless rule comes first and the huge one second, so the row passes only if every
        // line of an array is checked. Such a sheet is well formed, which is why the answer is
        // BadSizes and not BadStyleSheet.
        QTest::newRow("huge border") << QStringLiteral("Border")
                                     << with(QStringLiteral("styleSheet"),
                                             QJsonArray{QStringLiteral("QLabel { color: red; }"),
                                                        QStringLiteral("QLineEdit { border: 1000000000px solid red; }")})
                                     << SkinError::BadSizes;
        QTest::newRow("huge font size") << QStringLiteral("Font")
                                        << with(QStringLiteral("styleSheet"), QStringLiteral("* { font-size: 3000px }"))
                                        << SkinError::BadSizes;
        QTest::newRow("sheet neither text nor lines")
            << QStringLiteral("Number sheet") << with(QStringLiteral("styleSheet"), 3) << SkinError::BadContent;
        // Window and Button are valid colours here, so the refusal can only come from the role
        // name that does not exist. The next row is the opposite case: known roles, but a value
        // that is no colour.
        QTest::newRow("unknown palette role")
            << QStringLiteral("Role")
            << with(QStringLiteral("palette"), QJsonObject{{QStringLiteral("Window"), QStringLiteral("#fff")},
                                                          {QStringLiteral("Button"), QStringLiteral("#eee")},
                                                          {QStringLiteral("Wallpaper"), QStringLiteral("#000")}})
            << SkinError::BadContent;
        QTest::newRow("not a colour")
            << QStringLiteral("Colour")
            << with(QStringLiteral("palette"), QJsonObject{{QStringLiteral("Window"), QStringLiteral("#fff")},
                                                          {QStringLiteral("Button"), QStringLiteral("sky-ish")}})
            << SkinError::BadContent;
        QTest::newRow("verdict not an object")
            << QStringLiteral("Verdict") << with(QStringLiteral("verdict"), QStringLiteral("#00ff00"))
            << SkinError::BadContent;
        QTest::newRow("verdict colour not a colour")
            << QStringLiteral("Verdict colour")
            << with(QStringLiteral("verdict"), QJsonObject{{QStringLiteral("accepted"), QStringLiteral("grass")}})
            << SkinError::BadContent;
        QTest::newRow("unknown verdict")
            << QStringLiteral("Verdict kind")
            << with(QStringLiteral("verdict"), QJsonObject{{QStringLiteral("doubtful"), QStringLiteral("#808080")}})
            << SkinError::BadContent;
        // The control font is complete and the caption lacks its pixel size, so one incomplete
        // font is enough to refuse the whole skin.
        QTest::newRow("font without size")
            << QStringLiteral("Font")
            << with(QStringLiteral("fonts"),
                    QJsonObject{{QStringLiteral("caption"), QJsonObject{{QStringLiteral("family"), QStringLiteral("DejaVu Sans")}}},
                                {QStringLiteral("control"), QJsonObject{{QStringLiteral("family"), QStringLiteral("DejaVu Sans")},
                                                                        {QStringLiteral("pixelSize"), 11}}}})
            << SkinError::BadContent;
    }

    void loadErrors()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(SkinError, error);
        QTemporaryDir dir;
        // isNull() and not isEmpty() decides, so that the row with an empty file still gets its
        // file.
        if (!bytes.isNull())
            QVERIFY(writeFile(skinFilePath(dir.path(), name), bytes));
        const SkinLoad load = loadSkin(dir.path(), name);
        // The errors are compared by name, so a failing row prints readable words instead of enum
        // numbers. Whatever the error, the result must hold no skin and must carry a detail text.
        QCOMPARE(skinErrorName(load.error), skinErrorName(error));
        QVERIFY(!load.skin);
        QVERIFY(!load.detail.isEmpty());
    }

    // The same three obstacles are put first in place of the skin and then in place of an image
    // its sheet names. A skin that cannot be read at all is Unreadable, while a bad image makes
    // the skin BadContent because the skin file itself was read. A missing image is no error.
    void pipesDevicesAndHugeFilesAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("skinKind");  // what stands as "Hostile.skn"
        QTest::addColumn<QString>("imageKind"); // what the sheet's image is, if any
        QTest::addColumn<SkinError>("error");
        QTest::newRow("pipe as the skin") << QStringLiteral("pipe") << QString() << SkinError::Unreadable;
        QTest::newRow("skin linked to a device") << QStringLiteral("device") << QString() << SkinError::Unreadable;
        QTest::newRow("skin over 1 MB") << QStringLiteral("huge") << QString() << SkinError::NotSkinData;
        QTest::newRow("image is a pipe") << QStringLiteral("skin") << QStringLiteral("pipe") << SkinError::BadContent;
        QTest::newRow("image linked to a device") << QStringLiteral("skin") << QStringLiteral("device") << SkinError::BadContent;
        QTest::newRow("image over 1 MB") << QStringLiteral("skin") << QStringLiteral("huge") << SkinError::BadContent;
        QTest::newRow("image missing: Qt leaves it out") << QStringLiteral("skin") << QStringLiteral("missing") << SkinError::None;
        QTest::newRow("image a small file") << QStringLiteral("skin") << QStringLiteral("small") << SkinError::None;
    }
    void pipesDevicesAndHugeFilesAreRefusedAtOnce()
    {
        QFETCH(QString, skinKind);
        QFETCH(QString, imageKind);
        QFETCH(SkinError, error);
        QTemporaryDir dir;
        // Nothing ever writes to the pipes.
        const auto make = [](const QString &kind, const QString &path, const QByteArray &bytes) {
            // Opening a pipe for reading normally waits until someone opens it for writing, so a
            // loader that simply opened this path would hang.
            if (kind == QLatin1String("pipe"))
                return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
            // On Unix, link() makes a symbolic link. The device behind it delivers zeros without
            // end and reports no useful size, so a loader has to look at the kind of file the link
            // leads to and cannot go by size alone.
            if (kind == QLatin1String("device"))
                return QFile::link(QStringLiteral("/dev/zero"), path);
            // 1024 * 1024 + 1 is 1048577 bytes, a single byte over 1 MB.
            if (kind == QLatin1String("huge"))
                return writeFile(path, QByteArray(1024 * 1024 + 1, ' '));
            // Creates nothing but reports success, so the caller can wrap every kind in the same
            // QVERIFY. The kinds "small" and "skin" match none of the cases and fall through to
            // the plain write below.
            if (kind == QLatin1String("missing"))
                return true;
            return writeFile(path, bytes);
        };
        const QString image = dir.filePath(QStringLiteral("image.png"));
        // An empty imageKind becomes "missing", so rows about the skin file leave no image behind.
        // The bytes are no real picture, and the "small" row still expects the skin to load: what
        // is tested is the kind and size of the file, not its picture format.
        QVERIFY(make(imageKind.isEmpty() ? QStringLiteral("missing") : imageKind, image, QByteArray("not really png")));
        QJsonObject skin = fixtureSkin();
        if (!imageKind.isEmpty())
            skin.insert(QStringLiteral("styleSheet"),
                        QStringLiteral("QPushButton { background-image: url(%1); }").arg(image));
        // With the kind "skin" the JSON is written as it is; for a pipe, a device or a huge file
        // the bytes are ignored.
        QVERIFY(make(skinKind, skinFilePath(dir.path(), QStringLiteral("Hostile")), toBytes(skin)));
        QElapsedTimer timer;
        timer.start();
        const SkinLoad load = loadSkin(dir.path(), QStringLiteral("Hostile"));
        // The limit is generous for slow machines. It is there to catch a loader that reads on and
        // on before it gives up, even if the error it returns in the end is the right one.
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(skinErrorName(load.error), skinErrorName(error));
    }

    // The file's size and what its gzip stream inflates to are both capped:
    // a valid skin padded with blanks up to either cap still loads, one byte
    // more is refused (a small gzip file can inflate to gigabytes).
    void sizeCaps_data()
    {
        QTest::addColumn<bool>("packed");
        QTest::addColumn<qsizetype>("plainSize"); // the JSON document's size
        QTest::addColumn<SkinError>("error");
        // A streamed value must have exactly the type of its column, or Qt Test aborts the run,
        // hence the conversion to qsizetype.
        QTest::newRow("plain file at the cap") << false << qsizetype(kSkinFileCap) << SkinError::None;
        QTest::newRow("plain file a byte over") << false << qsizetype(kSkinFileCap + 1) << SkinError::NotSkinData;
        QTest::newRow("gzip inflating to the cap") << true << kSkinInflatedCap << SkinError::None;
        QTest::newRow("gzip inflating a byte past") << true << kSkinInflatedCap + 1 << SkinError::NotSkinData;
    }
    void sizeCaps()
    {
        QFETCH(bool, packed);
        QFETCH(qsizetype, plainSize);
        QFETCH(SkinError, error);
        QByteArray json = toBytes(fixtureSkin());
        // JSON allows blanks after the document, so padding changes the size and nothing else. The
        // skin stays valid, and the size alone decides the outcome. The caps must be larger than
        // the fixture's own JSON for the difference to be positive.
        json += QByteArray(plainSize - json.size(), ' ');
        const QByteArray bytes = packed ? gzip(json) : json;
        // Guards the test's own input. A packed file must stay under 1/64 of the file cap, so that
        // a refusal can come only from the inflated size and not from the size on disk; long runs
        // of blanks shrink far more than that. An empty array would mean that gzip() failed.
        QVERIFY(!bytes.isEmpty() && bytes.size() <= (packed ? kSkinFileCap / 64 : plainSize));
        QTemporaryDir dir;
        QVERIFY(writeFile(skinFilePath(dir.path(), QStringLiteral("Padded")), bytes));
        const SkinLoad load = loadSkin(dir.path(), QStringLiteral("Padded"));
        QCOMPARE(skinErrorName(load.error), skinErrorName(error));
        QCOMPARE(load.skin.has_value(), error == SkinError::None);
    }

    // Each row is a well-formed sheet, and the flag says whether its sizes are refused. The
    // accepted rows mark the edges: 200 px in either direction for boxes, 6 and 72 px for fonts,
    // and large numbers that are not sizes. The refused rows go over an edge through different
    // properties, units and spellings.
    void styleSheetSizes_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("refused");
        const auto row = [](const char *name, const char *sheet, bool refused) {
            QTest::newRow(name) << QString::fromUtf8(sheet) << refused;
        };
        row("shipped kinds of sizes",
            "QMenu::item { padding: 4px 24px 4px 24px; border-radius: 2px; } QScrollBar:vertical { width: 14px; "
            "margin: 0px; } QMessageBox QPushButton { min-width: 64px; min-height: 20px; }",
            false);
        // The limit is inclusive and applies to the absolute value: 200px and -200px pass, while
        // the border width of 201px further down is refused.
        row("200 px is the most", "QPushButton { max-width: 200px; margin: -200px }", false);
        // A check that looked at every number in the sheet would stumble over 900 and 255, so the
        // property has to be taken into account.
        row("weights and colours are no sizes",
            "QLabel { font-weight: 900; color: rgb(255, 255, 255); opacity: 255; }", false);
        row("fonts from 6 to 72 px", "QLabel { font-size: 6px } QMenu { font: bold 72px \"DejaVu Sans\" }", false);
        row("font in points", "QLabel { font-size: 12pt }", false);
        row("padding of 100,000 px", "QPushButton { padding: 100000px }", true);
        // The number has no unit here and is refused all the same, so a check that looked only for
        // "px" would let it through.
        row("padding without a unit", "QPushButton { padding: 100000 }", true);
        row("padding in em", "QPushButton { padding: 50em }", true);
        row("negative margin", "QLabel { margin-left: -5000px }", true);
        row("border width", "QLineEdit { border-width: 201px }", true);
        row("minimum height", "#Edit1 { min-height: 90000px }", true);
        row("maximum width by id and class", "QLineEdit#Edit4, QLabel { max-width: 3000px }", true);
        row("icon size", "QTabBar { icon-size: 5000px }", true);
        row("widget property", "QLineEdit { qproperty-minimumWidth: 100000 }", true);
        row("spacing", "QMenuBar { spacing: 10000px }", true);
        row("font size too large", "* { font-size: 3000px }", true);
        row("font size too small", "QLabel { font-size: 2px }", true);
        row("font shorthand too large", "QMenu { font: bold 300px \"DejaVu Sans\" }", true);
        row("font in points too large", "QLabel { font-size: 100pt }", true);
        // The rule sits one level deeper than usual, so a check that reads only top-level rules
        // would miss it.
        row("in a media rule", "@media screen { QLabel { padding: 9000px } }", true);
        row("exponent", "QLabel { padding: 1e9px }", true);
        row("percentage read as pixels", "QPushButton { min-width: 100000% }", true);
    }

    void styleSheetSizes()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, refused);
        // Makes sure that the sheet passes the syntax check, so a refusal below is about sizes and
        // not about a typing error in the row.
        QVERIFY(styleSheetAccepted(sheet));
        const QString problem = styleSheetSizeProblem(sheet, 12);
        // An empty text means no problem was found. The row passes when exactly one of "empty" and
        // "refused" holds; if it fails, the message shows what the check objected to.
        QVERIFY2(problem.isEmpty() != refused, qPrintable(problem));
    }

    // Something does exist under the skin's name, so the answer must be Unreadable and not
    // FileMissing. listSkinNames does list such a folder, which means a player can pick it.
    void folderNamedLikeASkinIsUnreadable()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Folder.skn")));
        QCOMPARE(skinErrorName(loadSkin(dir.path(), QStringLiteral("Folder")).error),
                 skinErrorName(SkinError::Unreadable));
    }

    // The same JSON is stored once as it is and once packed. Both must load and agree in style
    // sheet, palette and both fonts, so packing is purely a matter of storage.
    void gzipAndPlainJsonGiveTheSameSkin()
    {
        QTemporaryDir dir;
        const QByteArray json = toBytes(fixtureSkin());
        QVERIFY(writeFile(skinFilePath(dir.path(), QStringLiteral("Plain")), json));
        QVERIFY(writeFile(skinFilePath(dir.path(), QStringLiteral("Packed")), gzip(json)));
        const SkinLoad plain = loadSkin(dir.path(), QStringLiteral("Plain"));
        const SkinLoad packed = loadSkin(dir.path(), QStringLiteral("Packed"));
        QVERIFY2(plain.ok(), qPrintable(plain.detail));
        QVERIFY2(packed.ok(), qPrintable(packed.detail));
        QCOMPARE(packed.skin->styleSheet, plain.skin->styleSheet);
        QCOMPARE(packed.skin->palette, plain.skin->palette);
        QCOMPARE(packed.skin->captionFont, plain.skin->captionFont);
        QCOMPARE(packed.skin->controlFont, plain.skin->controlFont);
    }

    void skinContentIsRead()
    {
        // The caption size differs from the default of 12, so the 14 found below must come from
        // the file. The sheet is replaced by a single string, the other form allowed beside an
        // array of lines.
        QJsonObject o = fixtureSkin(14);
        o.insert(QStringLiteral("styleSheet"), QStringLiteral("QLabel { color: red; }"));
        const SkinLoad load = parseSkin(toBytes(o));
        QVERIFY2(load.ok(), qPrintable(load.detail));
        // A reference into load, so it is valid only as long as load lives. The second parse
        // further down goes into a variable of its own and leaves this one intact.
        const Skin &skin = *load.skin;
        QCOMPARE(skin.styleSheet, QStringLiteral("QLabel { color: red; }"));
        QCOMPARE(skin.captionFont.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(skin.captionFont.pixelSize(), 14);
        QVERIFY(skin.captionFont.bold());
        QCOMPARE(skin.controlFont.pixelSize(), 11);
        QVERIFY(!skin.controlFont.bold());
        QCOMPARE(skin.palette.color(QPalette::Active, QPalette::Window), QColor(0x10, 0x20, 0x30));
        QCOMPARE(skin.palette.color(QPalette::Active, QPalette::WindowText), QColor(0xf0, 0xf0, 0xf0));
        // The fixture's "disabled" object overrides WindowText for the disabled group alone; the
        // active group above keeps #f0f0f0.
        QCOMPARE(skin.palette.color(QPalette::Disabled, QPalette::WindowText), QColor(0x80, 0x80, 0x80));
        // The lines of an array are joined into one sheet.
        QCOMPARE(parseSkin(toBytes(fixtureSkin())).skin->styleSheet.count(QLatin1Char('\n')), 1);
        // No verdict colours unless the skin gives them; either may be given alone.
        QVERIFY(!skin.accepted.isValid() && !skin.refused.isValid());
        o.insert(QStringLiteral("verdict"), QJsonObject{{QStringLiteral("refused"), QStringLiteral("#ff8a80")}});
        const SkinLoad coloured = parseSkin(toBytes(o));
        QVERIFY2(coloured.ok(), qPrintable(coloured.detail));
        QVERIFY(!coloured.skin->accepted.isValid());
        QCOMPARE(coloured.skin->refused, QColor(0xff, 0x8a, 0x80));
    }

    // WCAG's figures: black on white is 21:1, a colour on itself 1:1, the
    // classic green on white about 5.1:1.
    void contrastRatios()
    {
        // The ratios are floating point, so they are scaled and rounded before comparing. White
        // against black is (1 + 0.05) / (0 + 0.05) = 21, hence 2100.
        QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(qRound(contrastRatio(QColor(0x23, 0x28, 0x30), QColor(0x23, 0x28, 0x30)) * 100), 100);
        // The green (0, 128, 0) has a relative luminance of about 0.154, so against white the
        // ratio is 1.05 / 0.204, about 5.14. Times 10 and rounded that is 51.
        QCOMPARE(qRound(contrastRatio(QColor(0, 128, 0), Qt::white) * 10), 51);
        // The ratio puts the lighter colour on top whichever argument it is, so swapping the two
        // must change nothing.
        QCOMPARE(contrastRatio(QColor(255, 0, 0), Qt::white), contrastRatio(Qt::white, QColor(255, 0, 0)));
    }

    // A verdict colour the skin does not give reads on any background: the
    // classic one where it does, else a shade of the same hue.
    void derivedVerdictColours_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("classic"); // the classic colour reads there
        // The green reaches about 5.1:1 on white and is kept. The red reaches only about 4.0:1
        // there, so the next row expects a derived shade.
        QTest::newRow("green on white") << true << QColor(Qt::white) << true;
        QTest::newRow("red on white") << false << QColor(Qt::white) << false;
        // The other way round on black: the green gets about 4.1:1 and is replaced, the red about
        // 5.3:1 and is kept. With the green on cream kept at about 4.8:1, these rows hold
        // kReadableContrast between roughly 4.1 and 4.8; moving it outside that range changes the
        // expected flags.
        QTest::newRow("green on black") << true << QColor(Qt::black) << false;
        QTest::newRow("red on black") << false << QColor(Qt::black) << true;
        QTest::newRow("green on slate") << true << QColor(0x23, 0x28, 0x30) << false;
        QTest::newRow("red on slate") << false << QColor(0x23, 0x28, 0x30) << false;
        QTest::newRow("green on cream") << true << QColor(0xfb, 0xf6, 0xec) << true;
        QTest::newRow("red on cream") << false << QColor(0xfb, 0xf6, 0xec) << false;
        QTest::newRow("red on navy") << false << QColor(0x10, 0x20, 0x50) << false;
    }
    void derivedVerdictColours()
    {
        QFETCH(bool, accepted);
        QFETCH(QColor, background);
        QFETCH(bool, classic);
        const QColor classicColour = accepted ? QColor(0, 128, 0) : QColor(255, 0, 0);
        // An invalid QColor stands for a skin that gives no colour of its own, so the function has
        // to choose one from the background.
        const QColor colour = readableVerdictColour(accepted, QColor(), background);
        QVERIFY2(contrastRatio(colour, background) >= kReadableContrast,
                 qPrintable(QStringLiteral("%1 on %2: %3").arg(colour.name(), background.name())
                                .arg(contrastRatio(colour, background))));
        // Checks both directions: the classic colour must be kept where the row says it reads, and
        // must not come back where it does not.
        QCOMPARE(colour == classicColour, classic);
        // The same hue: green stays green, red stays red.
        QCOMPARE(colour.hslHue(), classicColour.hslHue());
        // A colour the skin gives is taken as it is.
        QCOMPARE(readableVerdictColour(accepted, QColor(0x12, 0x34, 0x56), background), QColor(0x12, 0x34, 0x56));
    }

    void listSkinNames_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("empty folder") << QStringList() << QStringList() << QStringList();
        // Plain character order would put Aube and Clouds before a and b, since capitals sort
        // first. The expected order a, Aube, b, Clouds ignores case.
        QTest::newRow("alphabetical, whatever the case")
            << QStringList{QStringLiteral("b.skn"), QStringLiteral("Clouds.skn"), QStringLiteral("a.skn"),
                           QStringLiteral("Aube.skn")}
            << QStringList()
            << QStringList{QStringLiteral("a"), QStringLiteral("Aube"), QStringLiteral("b"),
                           QStringLiteral("Clouds")};
        // The two names are equal when case is ignored, so a second criterion has to fix their
        // order: Dark comes before dark. The row needs a file system that tells the two file names
        // apart.
        QTest::newRow("names that differ by case both listed")
            << QStringList{QStringLiteral("dark.skn"), QStringLiteral("Dark.skn")} << QStringList()
            << QStringList{QStringLiteral("Dark"), QStringLiteral("dark")};
        // The extension must be the last one and in lower case: Old.skn.bak, Upper.SKN and a file
        // called just "skn" all drop out.
        QTest::newRow("only the .skn extension")
            << QStringList{QStringLiteral("Clouds.skn"), QStringLiteral("Clouds.json"), QStringLiteral("Old.skn.bak"),
                           QStringLiteral("Upper.SKN"), QStringLiteral("skn")}
            << QStringList() << QStringList{QStringLiteral("Clouds")};
        // The listing goes by name alone. A hidden file and a folder are both listed if they end
        // in .skn, and whether they can be read shows only on loading.
        QTest::newRow("folder named like a skin, hidden file")
            << QStringList{QStringLiteral(".Hidden.skn"), QStringLiteral("Clouds.skn")}
            << QStringList{QStringLiteral("Folder.skn"), QStringLiteral("Other")}
            << QStringList{QStringLiteral(".Hidden"), QStringLiteral("Clouds"), QStringLiteral("Folder")};
    }

    void listSkinNames()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        for (const QString &f : files)
            QVERIFY(writeFile(dir.filePath(f), "x"));
        for (const QString &f : folders)
            QVERIFY(QDir(dir.path()).mkdir(f));
        int calls = 0;
        // The lettrino:: prefix is needed because this slot has the same name and would hide the
        // function. The callback runs for listed entries only: the row with five files and a
        // single .skn among them expects one call, not five.
        QCOMPARE(lettrino::listSkinNames(dir.path(), [&] { ++calls; }), names);
        QCOMPARE(calls, names.size()); // once before each entry
    }

    // The folder "Skins" is never created inside the temporary one. A missing folder has to behave
    // like an empty one.
    void missingFolderListsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(lettrino::listSkinNames(dir.filePath(QStringLiteral("Skins"))).isEmpty());
    }

    void savedSkinIndex_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("index");
        // The list is in the order of the combo box, and the result is a position in it, with -1
        // for no match. The comparison is exact: a difference in case or a trailing blank already
        // gives -1.
        const QStringList installed{QStringLiteral("Clouds"), QStringLiteral("Midnight"), QStringLiteral("Parchment")};
        QTest::newRow("exact") << installed << QStringLiteral("Midnight") << 1;
        QTest::newRow("case differs") << installed << QStringLiteral("midnight") << -1;
        QTest::newRow("trailing blank") << installed << QStringLiteral("Midnight ") << -1;
        // An empty setting stands for the skin called Clouds, not for the first entry. The next
        // row shows the difference: with Midnight alone installed, the result is -1 and not 0.
        QTest::newRow("empty takes Clouds") << installed << QString() << 0;
        QTest::newRow("empty, Clouds not installed") << QStringList{QStringLiteral("Midnight")} << QString() << -1;
        QTest::newRow("not installed") << installed << QStringLiteral("Aurora") << -1;
        QTest::newRow("nothing installed") << QStringList() << QStringLiteral("Clouds") << -1;
    }

    void savedSkinIndex()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, saved);
        QFETCH(int, index);
        QCOMPARE(lettrino::savedSkinIndex(names, saved), index);
    }

    // Each shipped skin is loaded twice, from its JSON source and from its packed file, so an
    // error in packing can be told from one in the skin. With the built-in resource that makes
    // nine rows for four skins.
    void shippedSkins_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &name : shippedSkinNames()) {
            const QString source = skinSourceDir() + QLatin1Char('/') + name + QStringLiteral(".json");
            const QString packed = QStringLiteral(LETTRINO_SKIN_DIR "/") + name + QStringLiteral(".skn");
            QTest::newRow(qPrintable(name + QStringLiteral(" source"))) << source;
            QTest::newRow(qPrintable(name + QStringLiteral(" packed"))) << packed;
        }
        QTest::newRow("built-in") << QStringLiteral(":/skins/SmartStyle.skn");
    }

    // Every control kind of the window is drawn by the skin, so that none
    // falls back to a look that clashes with it.
    void shippedSkins()
    {
        QFETCH(QString, path);
        const SkinLoad load = loadSkinFile(path);
        QVERIFY2(load.ok(), qPrintable(load.detail));
        // Selectors are compared as whole strings, so a skin has to write each one as it stands in
        // the list. "#Edit4", for instance, would not count for "QLineEdit#Edit4", even though it
        // may style the same field.
        const QSet<QString> selectors = selectorsOf(load.skin->styleSheet);
        const QStringList required{
            QStringLiteral("QMenuBar"), QStringLiteral("QMenuBar::item:selected"), QStringLiteral("QMenu"),
            QStringLiteral("QMenu::item:selected"), QStringLiteral("QMenu::indicator:exclusive:checked"),
            QStringLiteral("QGroupBox"), QStringLiteral("QGroupBox::title"), QStringLiteral("QLineEdit"),
            QStringLiteral("QLineEdit:focus"), QStringLiteral("QLineEdit:disabled"),
            QStringLiteral("QLineEdit#Edit4"), QStringLiteral("QLineEdit#Edit6"), QStringLiteral("QLineEdit#Edit8"),
            QStringLiteral("UpDown QToolButton"), QStringLiteral("UpDown QToolButton:pressed"),
            QStringLiteral("QRadioButton"), QStringLiteral("QRadioButton::indicator"),
            QStringLiteral("QRadioButton::indicator:checked"), QStringLiteral("QPushButton"),
            QStringLiteral("QPushButton:pressed"), QStringLiteral("QPushButton:disabled"),
            QStringLiteral("QPushButton:focus"), QStringLiteral("QTabWidget::pane"), QStringLiteral("QTabBar::tab"),
            QStringLiteral("QTabBar::tab:selected"), QStringLiteral("QTableView"),
            QStringLiteral("QHeaderView::section"), QStringLiteral("QTableWidget#StringGrid1"),
            QStringLiteral("QScrollBar:vertical"), QStringLiteral("QScrollBar::handle:vertical"),
            QStringLiteral("QStatusBar"), QStringLiteral("QToolTip"), QStringLiteral("QMessageBox"),
            QStringLiteral("QComboBox"), QStringLiteral("QComboBox QAbstractItemView"),
        };
        // All the gaps are collected before the check, so one run names every selector that a skin
        // lacks.
        QStringList missing;
        for (const QString &selector : required)
            if (!selectors.contains(selector))
                missing.append(selector);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void builtInSkinIsTheResource()
    {
        const SkinLoad load = loadSkinFile(QStringLiteral(":/skins/SmartStyle.skn"));
        QVERIFY(load.ok());
        QCOMPARE(builtInSkin().styleSheet, load.skin->styleSheet);
        // The resource is packed, as a skin file would be.
        QFile f(QStringLiteral(":/skins/SmartStyle.skn"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every gzip stream begins with the bytes 1f 8b.
        QCOMPARE(f.read(2), QByteArray("\x1f\x8b"));
    }

    void applyDressesTheApplication()
    {
        QWidget window;
        auto *box = new QGroupBox(QStringLiteral("Lettres"), &window);
        auto *label = new QLabel(QStringLiteral("Tirage:"), box);
        window.show();

        // The two skins differ only in caption size, 10 against 20 px, so any change between the
        // two halves of the test comes from the font. The results are dereferenced unchecked
        // because the fixture is a valid skin.
        const Skin small = *parseSkin(toBytes(fixtureSkin(10))).skin;
        const Skin large = *parseSkin(toBytes(fixtureSkin(20))).skin;
        applySkin(small);
        QCOMPARE(qApp->styleSheet(), small.styleSheet);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
        QCOMPARE(box->font().pixelSize(), 10);
        QVERIFY(box->font().bold());
        // A control inside a group box keeps the control font.
        QCOMPARE(label->font().pixelSize(), 11);
        QVERIFY(!label->font().bold());
        // Has to be measured before the second applySkin, because the style in force is shared by
        // the whole application and the small caption cannot be measured afterwards.
        const int smallCaption = captionHeight(box);

        applySkin(large);
        QCOMPARE(box->font().pixelSize(), 20);
        QCOMPARE(label->font().pixelSize(), 11);
        QVERIFY(captionHeight(box) > smallCaption);
    }

    // Layout switches load and apply the skin in force again: that must not
    // re-dress every control.
    void applyingTheSkinInForceChangesNothing()
    {
        // Applied before the label exists, so that the skin is certainly the one in force when it
        // is applied again.
        const Skin skin = *parseSkin(toBytes(fixtureSkin(13))).skin;
        applySkin(skin);
        QLabel label(QStringLiteral("x"));
        label.show();
        RedressCounter counter;
        // Installed only after show(), so that the events of the label's first styling are not
        // counted.
        label.installEventFilter(&counter);
        // Parses the JSON afresh, so this is a second object with equal contents. The skin in
        // force must be recognised by its values, not by its identity.
        applySkin(*parseSkin(toBytes(fixtureSkin(13))).skin);
        QCOMPARE(counter.count, 0);
        // The counter-check: a skin with another caption size must produce events. Without it, a
        // counter that never counts would pass the test above.
        applySkin(*parseSkin(toBytes(fixtureSkin(15))).skin);
        QVERIFY(counter.count > 0);
    }

    // A skin whose sizes would crash Qt or build a window of gigabytes is
    // refused like any unreadable skin: the window keeps its look and says so.
    void refusedSkinIsNotWorn()
    {
        QTemporaryDir dir;
        QVERIFY(completeInstallation(dir.path()));
        // The valid skin gets the name that the settings ask for, so the window starts dressed.
        // Huge comes after Clouds in the alphabetical list, so one press of the Down key reaches
        // it.
        QVERIFY(writeFile(skinFilePath(dir.filePath(QStringLiteral("Skins")), QStringLiteral("Clouds")),
                          gzip(toBytes(fixtureSkin()))));
        QJsonObject huge = fixtureSkin();
        huge.insert(QStringLiteral("styleSheet"),
                    QStringLiteral("QLineEdit { padding: 1000000000px } QPushButton { padding: 100000px }"));
        QVERIFY(writeFile(skinFilePath(dir.filePath(QStringLiteral("Skins")), QStringLiteral("Huge")),
                          gzip(toBytes(huge))));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Lettrino.ini")),
                          "Apparence:Standard\r\nLeft:0\r\nTop:0\r\nSkin:Clouds\r\nLangue:francais\r\nDicoref:ODS\r\n"));
        {
            TForm1 w(dir.path() + QLatin1Char('/'));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Taken once the window is on screen, with Clouds applied and the layout settled, so
            // the comparisons below measure only what picking Huge did.
            const QString sheet = qApp->styleSheet();
            const QSize size = w.size();
            ui(w).Combo_skin->setFocus();
            QTest::keyClick(ui(w).Combo_skin, Qt::Key_Down); // the player picks Huge
            // The combo box does move to the refused skin; only the look stays. The player sees
            // the picked name together with the message in the status bar.
            QCOMPARE(ui(w).Combo_skin->currentText(), QStringLiteral("Huge"));
            QCOMPARE(ui(w).StatusBar1->text(), QStringLiteral(" Impossible de lire le thème \"Huge\"."));
            QCOMPARE(qApp->styleSheet(), sheet);
            QCOMPARE(w.size(), size);
        }
    }

    // The word check's verdict reads on every shipped skin, in both
    // layouts that show the check group its own way, whether the skin was
    // worn before the verdict came or put on after it.
    void verdictsReadOnEveryShippedSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("skinAfter");
        // Four skins, two layouts, two verdicts and two orders give 32 rows. Each builds its own
        // installation and window.
        for (const QString &skin : shippedSkinNames())
            for (const char *layout : {"Standard", "Compacte"})
                for (const bool accepted : {true, false})
                    for (const bool after : {false, true})
                        QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3%4")
                                                     .arg(skin, QLatin1String(layout),
                                                          accepted ? QStringLiteral("accepted") : QStringLiteral("refused"),
                                                          after ? QStringLiteral(", skin put on after") : QString())))
                            << skin << QString::fromLatin1(layout) << accepted << after;
    }
    void verdictsReadOnEveryShippedSkin()
    {
        QFETCH(QString, skin);
        QFETCH(QString, layout);
        QFETCH(bool, accepted);
        QFETCH(bool, skinAfter);
        QTemporaryDir dir;
        QVERIFY(installShippedSkins(dir.path()));
        // The dictionary of four-letter words holds ZEST alone, so ZEST is accepted, and ZETS,
        // made of the same letters, is refused.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Dicos/ODS/dico4.txt")), "ZEST\r\n"));
        // When the skin is to be put on afterwards, the window has to start in another one, or the
        // pick would change nothing. Clouds serves for that, and Contrast when Clouds itself is
        // being tested.
        const QString first =
            skinAfter ? QString::fromLatin1(skin == QLatin1String("Clouds") ? "Contrast" : "Clouds") : skin;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Lettrino.ini")), settingsWith(first, layout)));
        TForm1 w(dir.path() + QLatin1Char('/'));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // In a layout that spreads the groups over pages, the page with the word check has to be
        // brought to the front first, since a label on a hidden page is not visible.
        if (ui(w).PageControl3->isVisible())
            ui(w).PageControl3->setCurrentWidget(ui(w).TabSheet7);
        QVERIFY(ui(w).Label6->isVisible());
        const QString word = accepted ? QStringLiteral("ZEST") : QStringLiteral("ZETS");
        ui(w).Edit9->setText(word);
        QTest::mouseClick(ui(w).Button1, Qt::LeftButton);
        QCOMPARE(ui(w).Label6->text(), texts::verdict("francais", word, accepted));
        if (skinAfter) {
            const int index = ui(w).Combo_skin->findText(skin);
            QVERIFY(index >= 0);
            // setCurrentIndex does not emit activated(), which Qt sends only when the user makes a
            // choice, so the signal is emitted by hand. The verdict's text must survive the change
            // of skin.
            ui(w).Combo_skin->setCurrentIndex(index);
            emit ui(w).Combo_skin->activated(index); // as the player's pick
            QCOMPARE(ui(w).Label6->text(), texts::verdict("francais", word, accepted));
        }
        // The verdict as painted over its group: the colour most of the
        // label's pixels have is the background, and the text's colour is
        // among the others.
        const QImage image = ui(w).Label6->parentWidget()->grab(ui(w).Label6->geometry()).toImage();
        const QColor background = commonestColour(image);
        // This is the colour the label's palette promises. The check below makes sure that it is
        // really painted, so the contrast is measured for what the player sees.
        const QColor text = ui(w).Label6->palette().color(ui(w).Label6->foregroundRole());
        QVERIFY2(hasColour(image, text), qPrintable(text.name()));
        QVERIFY2(contrastRatio(text, background) >= kReadableContrast,
                 qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text.name(), background.name())
                                .arg(contrastRatio(text, background), 0, 'f', 2)));
        // Green for yes, red for no, whatever the shade.
        const int hue = text.hslHue();
        // Pure green has hue 120, and 30 degrees either way are allowed. Red lies at 0, where the
        // circle closes, so its range of 15 degrees either way falls into two pieces, up to 15 and
        // from 345.
        QVERIFY2(accepted ? hue >= 90 && hue <= 150 : hue <= 15 || hue >= 345, qPrintable(text.name()));
    }

    // The length group's three rules in every layout and skin: the support
    // rule on a row of its own under the two others, its caption whole in
    // either language, the group tall enough for it, and in the Compacte
    // layout its page too, nothing cut.
    void lengthRulesWholeInEveryLayoutAndSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("layout");
        for (const QString &skin : shippedSkinNames())
            for (const char *layout : {"Standard", "Compacte", "Verticale"})
                QTest::newRow(qPrintable(skin + QStringLiteral(", ") + QLatin1String(layout)))
                    << skin << QString::fromLatin1(layout);
    }
    void lengthRulesWholeInEveryLayoutAndSkin()
    {
        QFETCH(QString, skin);
        QFETCH(QString, layout);
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        // Declared after the temporary folder and therefore run before it is destroyed: the
        // process leaves the folder first, and only then is it deleted. It also runs when a
        // QVERIFY returns early.
        const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
        QVERIFY(QDir::setCurrent(dir.path()));
        QVERIFY(installShippedSkins(dir.path()));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Lettrino.ini")), settingsWith(skin, layout)));
        TForm1 w(dir.path() + QLatin1Char('/'));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (ui(w).PageControl3->isVisible())
            ui(w).PageControl3->setCurrentWidget(ui(w).TabSheet6);
        // The settings start the window in French, so the first pass measures it as it is and the
        // second switches to English. An action that is already checked is not triggered again.
        for (QAction *language : {ui(w).Francais1, ui(w).English1}) {
            if (!language->isChecked())
                language->trigger();
            const QString when = language->objectName();
            QGroupBox *group = ui(w).GroupBox5;
            RadioBox *support = ui(w).RadioButton13;
            QVERIFY(support->isVisible());
            // The geometry is relative to the group, as is that of the other controls in it, so
            // the rectangles can be compared directly.
            const QRect box = support->geometry();
            // The controls are of different types, so the list's element type has to be spelled
            // out for the loop to compile.
            for (QWidget *above : std::initializer_list<QWidget *>{ui(w).RadioButton2, ui(w).RadioButton3,
                                                                   ui(w).Edit1, ui(w).Lbl_long})
                QVERIFY2(box.top() >= above->geometry().bottom() + 1 || !box.intersects(above->geometry()),
                         qPrintable(when + QLatin1Char(' ') + above->objectName()));
            QVERIFY2(box.top() > ui(w).RadioButton2->geometry().bottom(), qPrintable(when));
            QCOMPARE(box.left(), ui(w).RadioButton2->x());
            // bottom() and right() are inclusive and count from 0, so they must be smaller than
            // the group's height and width, not merely equal to them.
            QVERIFY2(box.bottom() < group->height() && box.right() < group->width(), qPrintable(when));
            // The size hint covers the indicator and the whole caption in the current font and
            // language. A narrower box would cut the text.
            QVERIFY2(support->sizeHint().width() <= box.width(),
                     qPrintable(QStringLiteral("%1: %2 px for %3").arg(when).arg(box.width()).arg(support->sizeHint().width())));
            // The group on its page or in the window, whole.
            const QWidget *around = group->parentWidget();
            QVERIFY2(around->rect().contains(group->geometry()), qPrintable(when));
            // The group may sit on a page several levels below the window, so its corner is
            // translated into window coordinates before the comparison.
            const QRect inWindow(group->mapTo(&w, QPoint(0, 0)), group->size());
            QVERIFY2(w.rect().contains(inWindow), qPrintable(when));
            // visibleRegion() leaves out what a parent or a sibling covers or clips, so this also
            // catches cuts that the geometry alone does not show.
            QVERIFY2(support->visibleRegion().boundingRect() == support->rect(), qPrintable(when));
        }
    }

    // The counts, the best word and its score can be read in full in every
    // layout and skin, with the widest of best words and a five-digit count.
    void countsReadableInEveryLayoutAndSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("layout");
        for (const QString &skin : shippedSkinNames())
            for (const char *layout : {"Standard", "Compacte", "Verticale"})
                QTest::newRow(qPrintable(skin + QStringLiteral(", ") + QLatin1String(layout)))
                    << skin << QString::fromLatin1(layout);
    }
    void countsReadableInEveryLayoutAndSkin()
    {
        QFETCH(QString, skin);
        QFETCH(QString, layout);
        QTemporaryDir dir;
        QVERIFY(installShippedSkins(dir.path()));
        // Every order of WKZYXQJW: 20160 words of eight letters, beside the
        // one of fifteen that the rack and two jokers make.
        QByteArray letters = "JKQWWXYZ";
        // next_permutation steps upwards through the orders and stops after the highest, so it
        // reaches all of them only from sorted letters. The two Ws count as one letter, which
        // makes 8! / 2 = 20160 words without repeats.
        QByteArray eights;
        do
            eights += letters + "\r\n";
        while (std::next_permutation(letters.begin(), letters.end()));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Dicos/ODS/dico8.txt")), eights));
        // Fifteen letters. The rack typed below holds the first 13 of them, and two jokers stand
        // for the missing J and W.
        const QByteArray best = "WKZYXQJWKZYXQJW";
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Dicos/ODS/dico15.txt")), best + "\r\n"));
        // The file is no skin, so picking it fails and the status line has to name it. The long
        // name takes up as much room on the left as possible while the counts are shown on the
        // right.
        const QString damaged = QStringLiteral("Un thème abîmé au nom bien trop long pour la barre d'état");
        QVERIFY(writeFile(skinFilePath(dir.filePath(QStringLiteral("Skins")), damaged), "not a skin"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Lettrino.ini")), settingsWith(skin, layout)));
        TForm1 w(dir.path() + QLatin1Char('/'));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ui(w).RadioButton3->click();
        ui(w).Edit2->setText(QStringLiteral("WKZYXQJWKZYXQ"));
        ui(w).UpDown_jok->setPosition(2);
        QTest::mouseClick(ui(w).Button2, Qt::LeftButton);
        QVERIFY(w.isSearchIdle());
        QCOMPARE(ui(w).PageControl1->count(), 2);
        // A failing QVERIFY leaves only the function it stands in, here the lambda. The test
        // itself has to ask currentTestFailed() after each call, except after the last, where
        // nothing follows.
        const auto readable = [&w](const char *when) {
            const QString shown = ui(w).StatusBar2->text();
            // 20161 is the 20160 words of eight letters and the one of fifteen.
            QVERIFY2(shown.contains(QLatin1String("20161")) && shown.contains(QLatin1String("WKZYXQJWKZYXQJW")),
                     qPrintable(shown));
            const int score = w.resultModel(0)->score(0);
            QVERIFY2(shown.contains(QString::number(score)), qPrintable(shown));
            // Measures the text in the panel's own font and compares it with the room inside the
            // margins. The size hint is checked as well, since it takes in whatever the label adds
            // around the text.
            const int text = ui(w).StatusBar2->fontMetrics().horizontalAdvance(shown);
            QVERIFY2(text <= ui(w).StatusBar2->contentsRect().width() && ui(w).StatusBar2->sizeHint().width() <= ui(w).StatusBar2->width(),
                     qPrintable(QStringLiteral("%1: \"%2\" is %3 px, its panel %4 px (%5 inside)")
                                    .arg(QLatin1String(when), shown)
                                    .arg(text)
                                    .arg(ui(w).StatusBar2->width())
                                    .arg(ui(w).StatusBar2->contentsRect().width())));
            QVERIFY(ui(w).StatusBar2->isVisible());
            QVERIFY(ui(w).StatusBar2->geometry().right() < ui(w).StatusBar->width()); // not pushed out of the bar
        };
        readable("after the search");
        if (QTest::currentTestFailed())
            return;
        // A long text on the left, and the other language.
        const int index = ui(w).Combo_skin->findText(damaged);
        QVERIFY(index >= 0);
        ui(w).Combo_skin->setCurrentIndex(index);
        emit ui(w).Combo_skin->activated(index); // the status line names it, at length
        QVERIFY(ui(w).StatusBar1->text().contains(damaged));
        readable("beside a long status text");
        if (QTest::currentTestFailed())
            return;
        ui(w).English1->trigger();
        readable("in English");
    }

    // The leading blank belongs to the text. An unknown language gives a null string and does not
    // fall back to French or English.
    void statusText()
    {
        QCOMPARE(texts::statusSkinUnreadable("francais", QStringLiteral("Midnight")),
                 QStringLiteral(" Impossible de lire le thème \"Midnight\"."));
        QCOMPARE(texts::statusSkinUnreadable("anglais", QStringLiteral("Midnight")),
                 QStringLiteral(" The skin \"Midnight\" could not be read."));
        QVERIFY(texts::statusSkinUnreadable("deutsch", QStringLiteral("Midnight")).isNull());
    }
};

// Supplies main() with an application object and runs every slot of SkinTest. The class is
// declared in a .cpp file, so the code moc generates for it has to be included at the end, after
// the full declaration.
QTEST_MAIN(SkinTest)
#include "skin_test.moc"
