#pragma once

// A page fetcher without a browser engine: Qt Network fetches, and a
// reader of our own, linear in the page, turns the page into text. It runs no
// script and fetches nothing but the page itself. Nothing of it is ever
// drawn, so it is a plain object: the lookup needs no widgets.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace lettrino {

class PageFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxRedirects = 5;
    static constexpr qint64 MaxBodyBytes = 8 * 1024 * 1024;
    static constexpr int DefaultTransferTimeoutMs = 15000;

    explicit PageFetcher(QObject *parent = nullptr);
    ~PageFetcher() override;

    // An http or https address, or a local file path (or file: URL). Returns
    // at once; documentComplete follows once the document has loaded or has
    // failed, in which case a small error page of ours is the document. A
    // navigation still loading is dropped and never completes.
    void navigate(const QString &address);

    // Drops the navigation still loading, if any, which then never
    // completes; the current document stays.
    void stop();

    // Reports the current document as complete once more, from the event
    // loop. The window asks for it when it raises its layout-switch flag, so
    // that the completion the flag swallows is this one and never a page.
    void repeatCompletion();

    bool isLoading() const { return m_loading; }
    bool hasDocument() const { return m_hasDocument; }
    // The address of the current document (after redirects).
    QUrl url() const { return m_url; }
    // The current document's bytes, exactly as received.
    QByteArray source() const { return m_source; }
    // Whether the current document is one of our error pages.
    bool isErrorPage() const { return m_errorPage; }
    // Why the current document is an error page: the server answered 404
    // (many dictionaries do for a word they lack), or the page could not be
    // had at all (refused, timed out, too many redirects, any other error).
    enum class Failure { None, NotFound, Unreachable };
    Failure failure() const { return m_failure; }

    enum class SaveResult { Saved, NoDocument, CannotCreate, WriteFailed };
    SaveResult saveSource(const QString &filePath) const;

    // The rendered plain text of the document, lines where the page breaks
    // them. Decoded by the charset of the HTTP header, else of the page's
    // <meta>, else UTF-8; an unknown charset reads as Latin-1.
    QString bodyText() const;

    // Whole time a navigation may take, redirects included.
    void setTransferTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int transferTimeout() const { return m_timeoutMs; }

signals:
    void documentComplete();

private:
    void startNetwork(const QUrl &url);
    void loadLocalFile(const QString &path, quint64 generation);
    void onReadyRead();
    void onFinished();
    void onTimeout();
    void dropReply();
    void finishWith(const QByteArray &bytes, const QByteArray &contentType, const QUrl &url, bool errorPage);
    void fail(const QString &reason, const QUrl &url, Failure failure = Failure::Unreachable);

    QNetworkAccessManager *m_network;
    QTimer *m_deadline;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_incoming;
    bool m_capped = false;
    int m_timeoutMs = DefaultTransferTimeoutMs;
    quint64 m_generation = 0;
    bool m_loading = false;

    bool m_hasDocument = false;
    QByteArray m_source;
    QByteArray m_contentType;
    QUrl m_url;
    bool m_errorPage = false;
    Failure m_failure = Failure::None;
};

// Exposed for tests: the charset named by a Content-Type value, and by the
// <meta> of the start of a page; empty when none.
QByteArray charsetOfContentType(const QByteArray &contentType);
QByteArray charsetOfMeta(const QByteArray &page);
// The bytes decoded as described for bodyText, before rendering.
QString decodePage(const QByteArray &bytes, const QByteArray &contentType);

} // namespace lettrino
