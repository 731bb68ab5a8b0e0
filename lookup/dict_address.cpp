#include "dict_address.h"

#include <QRegularExpression>
#include <QUrl>

namespace lettrino {

namespace {

const QLatin1String kScheme("dict://");
constexpr qsizetype kMaxCommandLine = 1024; // bytes, CR LF included

// The two special names are compared first because the pattern wants a letter or digit in front
// and would refuse them.
bool isDatabaseName(const QString &name)
{
    if (name == QLatin1String("*") || name == QLatin1String("!"))
        return true;
    static const QRegularExpression atom(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$"));
    return atom.match(name).hasMatch();
}

// Looks at the characters only; whether the host exists shows when the client connects.
bool isHostName(const QString &host)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]{0,252})$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    return name.match(host).hasMatch() || ipv6.match(host).hasMatch();
}

bool mustNotTravel(char32_t c)
{
    // U+FFFD is what a lone surrogate becomes on the way to UTF-8: refuse it
    // rather than ask for a word the player never typed.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           c == 0xFFFD;
}

} // namespace

bool looksLikeDictAddress(const QString &text)
{
    return text.trimmed().startsWith(kScheme, Qt::CaseInsensitive);
}

std::optional<DictAddress> parseDictAddress(const QString &text)
{
    const QString address = text.trimmed();
    if (!address.startsWith(kScheme, Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = address.mid(kScheme.size());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return std::nullopt;
    const QString authority = rest.left(slash);
    const QString path = rest.mid(slash + 1);
    if (authority.contains(QLatin1Char('@')) || authority.contains(QLatin1Char(';')))
        return std::nullopt;

    DictAddress result;
    QString portText;
    // An IPv6 host has colons of its own, so brackets set it apart from the port. "[::1]:2628"
    // gives host "::1", without the brackets the socket does not need, and port text "2628".
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        result.host = authority.mid(1, close - 1);
        const QString after = authority.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = after.mid(1);
            if (portText.isEmpty())
                return std::nullopt;
        }
        // Brackets are for IPv6 only: "[localhost]" is refused.
        if (!result.host.contains(QLatin1Char(':')))
            return std::nullopt;
    } else {
        const qsizetype colon = authority.indexOf(QLatin1Char(':'));
        result.host = colon < 0 ? authority : authority.left(colon);
        if (colon >= 0) {
            portText = authority.mid(colon + 1);
            // "host:" with nothing after the colon is refused rather than read as the default
            // port.
            if (portText.isEmpty())
                return std::nullopt;
        }
        if (result.host.contains(QLatin1Char(':')))
            return std::nullopt;
    }
    if (result.host.isEmpty() || !isHostName(result.host))
        return std::nullopt;
    if (!portText.isEmpty()) {
        // Five digits at most keep toInt() from overflowing; 99999 still gets this far and falls
        // to the range test.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
        if (!digits.match(portText).hasMatch())
            return std::nullopt;
        const int port = portText.toInt();
        if (port < 1 || port > 65535)
            return std::nullopt;
        result.port = static_cast<quint16>(port);
    }

    // d:WORD[:database]; a trailing slash or the optional ":n" of the RFC
    // are not accepted, so that a typing slip shows rather than half-works.
    const QStringList fields = path.split(QLatin1Char(':'));
    // The command letter may be in either case, but the placeholder below must be exactly WORD.
    if (fields.size() < 2 || fields.size() > 3 || fields[0].compare(QLatin1String("d"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (fields[1] != QLatin1String("WORD"))
        return std::nullopt;
    if (fields.size() == 3) {
        // Decoded after the split, so an encoded colon cannot add a field, and checked after
        // decoding, so the test sees the name as it will be sent: "%2A" passes as "*".
        const QString database = QUrl::fromPercentEncoding(fields[2].toUtf8());
        if (!isDatabaseName(database))
            return std::nullopt;
        result.database = database;
    }
    return result;
}

std::optional<QByteArray> defineCommand(const QString &database, const QString &word)
{
    if (word.isEmpty() || !isDatabaseName(database))
        return std::nullopt;
    QString quoted;
    quoted.reserve(word.size() + 2);
    quoted += QLatin1Char('"');
    // Whole code points, so that a character outside the basic plane is tested and copied as one
    // and not as two surrogates.
    const auto codePoints = word.toUcs4();
    for (const char32_t c : codePoints) {
        if (mustNotTravel(c))
            return std::nullopt;
        // The word a"b goes out as "a\"b"; an unescaped quote would end the string early.
        if (c == U'"' || c == U'\\')
            quoted += QLatin1Char('\\');
        quoted += QString::fromUcs4(&c, 1);
    }
    quoted += QLatin1Char('"');
    QByteArray line = "DEFINE " + database.toLatin1() + ' ' + quoted.toUtf8() + "\r\n";
    // Measured on the encoded line: an accented letter such as é takes two bytes, and each
    // escaping backslash counts too.
    if (line.size() > kMaxCommandLine)
        return std::nullopt;
    return line;
}

} // namespace lettrino
