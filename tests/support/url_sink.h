#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses that a window hands to the system's browser or
// mail program (QDesktopServices::setUrlHandler), instead of opening them.
class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};
