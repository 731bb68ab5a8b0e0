/*
 * Loads one document at a time, from the web or from a local file, and announces it with
 * documentComplete. navigate hands web addresses to startNetwork and queues loadLocalFile for the
 * rest; both routes end in finishWith, and a failure reaches it through fail, which makes a small
 * error page the document. When a newer navigate or a stop overtakes a load, dropReply cuts off
 * the network reply and the changed m_generation makes queued work return without effect.
 * saveSource and bodyText read the document stored last.
 */
#include "page_fetcher.h"

#include "html_text.h"
#include "whole_file.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

namespace lettrino {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Chooses between web and file in navigate: a host name written without its scheme counts as a
// file path.
bool isHttpAddress(const QString &address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

PageFetcher::Failure failureOf(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 404 ? PageFetcher::Failure::NotFound
                                                                                    : PageFetcher::Failure::Unreachable;
}

// Named network errors come before the status. HTTP error answers fall to the default case and are
// described by their status, which also serves onReadyRead, where the reply may not have reported
// an error yet.
QString reasonOf(const QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("The server refused the connection.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("The server could not be found.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("The secure connection could not be established.");
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("The server redirected too often or to an unsafe address.");
    default:
        break;
    }
    if (status >= 400)
        return QStringLiteral("The server answered with status %1 %2.")
            .arg(status)
            .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    return QStringLiteral("The page could not be loaded (%1).").arg(reply.errorString());
}

} // namespace

PageFetcher::PageFetcher(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &PageFetcher::onTimeout);
}

PageFetcher::~PageFetcher()
{
    dropReply();
}

void PageFetcher::navigate(const QString &address)
{
    // If navigation 1 is queued and navigation 2 follows, the queued call finds that 1 differs
    // from m_generation and does nothing.
    const quint64 generation = ++m_generation;
    dropReply();
    m_deadline->stop();
    m_incoming.clear();
    // The previous document stays readable until finishWith replaces it.
    m_loading = true;

    const QString trimmed = address.trimmed();
    if (isHttpAddress(trimmed)) {
        const QUrl url(trimmed);
        if (url.isValid() && !url.host().isEmpty()) {
            startNetwork(url);
            return;
        }
        // Queued, so that navigate returns before documentComplete is emitted.
        QMetaObject::invokeMethod(
            this,
            [this, generation, url] {
                if (generation == m_generation)
                    fail(QStringLiteral("The address is not valid."), url);
            },
            Qt::QueuedConnection);
        return;
    }
    const QString path = trimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
        ? QUrl(trimmed).toLocalFile()
        : trimmed;
    QMetaObject::invokeMethod(
        this, [this, path, generation] { loadLocalFile(path, generation); }, Qt::QueuedConnection);
}

// No documentComplete follows for the load given up, and the document already stored stays.
void PageFetcher::stop()
{
    ++m_generation; // a local file queued for loading is dropped too
    dropReply();
    m_deadline->stop();
    m_incoming.clear();
    m_loading = false;
}

void PageFetcher::repeatCompletion()
{
    emit documentComplete();
}

void PageFetcher::startNetwork(const QUrl &url)
{
    QNetworkRequest request(url);
    // Refuses a redirect from https to http, which reasonOf reports under InsecureRedirectError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Lettrino"));
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &PageFetcher::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &PageFetcher::onFinished);
    // Started once and not renewed when data arrives, so it limits the whole transfer, redirects
    // included.
    m_deadline->start(m_timeoutMs);
}

void PageFetcher::loadLocalFile(const QString &path, quint64 generation)
{
    if (generation != m_generation)
        return;
    // A pipe or a device in a page's place is refused rather than waited on.
    const FileRead read = readWholeFile(path, MaxBodyBytes, OverCap::KeepHead);
    if (!read.ok()) {
        fail(QStringLiteral("The file cannot be read."), QUrl::fromLocalFile(path));
        return;
    }
    finishWith(read.bytes, QByteArray(), QUrl::fromLocalFile(path), false);
}

void PageFetcher::onReadyRead()
{
    if (!m_reply)
        return;
    m_incoming += m_reply->readAll();
    if (m_incoming.size() < MaxBodyBytes)
        return;
    // Enough: what came is the document, unless it is an error status.
    m_incoming.truncate(MaxBodyBytes);
    // What is needed from the reply is read before dropReply, because aborting changes its error.
    QNetworkReply *reply = m_reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray contentType = reply->rawHeader("Content-Type");
    const QUrl url = reply->url();
    const QString reason = status >= 400 ? reasonOf(*reply) : QString();
    const Failure failure = failureOf(*reply);
    dropReply();
    m_deadline->stop();
    if (!reason.isNull())
        fail(reason, url, failure);
    else
        finishWith(m_incoming, contentType, url, false);
}

void PageFetcher::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_deadline->stop();
    m_incoming += reply->readAll();
    const QByteArray contentType = reply->rawHeader("Content-Type");
    const QUrl url = reply->url();
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QString reason = ok ? QString() : reasonOf(*reply);
    const Failure failure = failureOf(*reply);
    dropReply();
    // The last readAll can take the body past MaxBodyBytes, as onReadyRead may not have seen those
    // bytes.
    if (ok)
        finishWith(m_incoming.left(MaxBodyBytes), contentType, url, false);
    else
        fail(reason, url, failure);
}

void PageFetcher::onTimeout()
{
    if (!m_reply)
        return;
    const QUrl url = m_reply->url();
    dropReply();
    // Dividing by 1000.0 keeps fractions: 2500 ms is told as 2.5 seconds.
    fail(QStringLiteral("The server did not answer within %1 seconds.").arg(m_timeoutMs / 1000.0), url);
}

void PageFetcher::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // Cleared before the abort, so that a slot entered meanwhile finds no reply and returns.
    m_reply = nullptr;
    // Disconnected first: an aborted reply reports finished at once, and a
    // dropped navigation must never complete.
    reply->disconnect(this);
    reply->abort();
    // Deleted later, since this also runs inside slots called by the reply's own signals.
    reply->deleteLater();
}

void PageFetcher::finishWith(const QByteArray &bytes, const QByteArray &contentType, const QUrl &url, bool errorPage)
{
    m_loading = false;
    m_hasDocument = true;
    m_source = bytes; // may be m_incoming itself
    m_incoming.clear();
    m_contentType = contentType;
    m_url = url;
    m_errorPage = errorPage;
    if (!errorPage)
        m_failure = Failure::None;
    // Comes last because a handler may read the document or call navigate at once, and a statement
    // after this could overwrite the new load's state.
    emit documentComplete();
}

void PageFetcher::fail(const QString &reason, const QUrl &url, Failure failure)
{
    m_failure = failure;
    // Escaped, so that neither the reason nor the address can bring markup
    // (or a dictionary's marker) into the page.
    const QString page = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Lettrino</title></head>"
                                        "<body><p>%1</p><p>%2</p></body></html>")
                             .arg(escaped(reason), escaped(url.toDisplayString()));
    // One arg call fills both places together, so a percent sign and digit in the reason or the
    // address are not taken for a place to fill.
    finishWith(page.toUtf8(), QByteArrayLiteral("text/html; charset=utf-8"), url, true);
}

// Writes the bytes as received, undecoded. After a failed load they are those of the error page.
PageFetcher::SaveResult PageFetcher::saveSource(const QString &filePath) const
{
    if (!m_hasDocument)
        return SaveResult::NoDocument;
    const auto failure = writeWholeFile(filePath, m_source);
    if (!failure)
        return SaveResult::Saved;
    return failure->created ? SaveResult::WriteFailed : SaveResult::CannotCreate;
}

QString PageFetcher::bodyText() const
{
    if (!m_hasDocument)
        return QString();
    const QString text = decodePage(m_source, m_contentType);
    // A prefix test, since a charset may follow the type. Plain text skips htmlPlainText, so a '<'
    // in it stays.
    if (m_contentType.toLower().startsWith("text/plain"))
        return text;
    return htmlPlainText(text);
}

// From text/html; charset="utf-8" it takes utf-8, without the quotes; the result is empty when no
// charset is named.
QByteArray charsetOfContentType(const QByteArray &contentType)
{
    static const QRegularExpression re(QStringLiteral("charset\\s*=\\s*[\"']?([^\"';\\s]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(contentType));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

QByteArray charsetOfMeta(const QByteArray &page)
{
    // Browsers look at the first kilobytes only; a charset further down is
    // too late to matter.
    static const QRegularExpression re(
        QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the ASCII tag can be searched for before the
    // encoding is known. Both a charset attribute and a charset inside a content attribute match.
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(page.left(4096)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

QString decodePage(const QByteArray &bytes, const QByteArray &contentType)
{
    // The HTTP header wins over the meta tag, and UTF-8 is assumed when neither names a charset.
    QByteArray charset = charsetOfContentType(contentType);
    if (charset.isEmpty())
        charset = charsetOfMeta(bytes);
    if (charset.isEmpty())
        charset = "UTF-8";
    QStringDecoder decoder(charset.constData());
    // An unknown charset name falls back to Latin-1, which has a character for each byte value.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace lettrino

// The meta-object code of this file's classes, compiled with it rather than
// on its own.
#include "moc_page_fetcher.cpp"
