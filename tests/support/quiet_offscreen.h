#pragma once

#include <QtGlobal>
#include <QString>

// The offscreen platform warns about window hints it cannot pass on; the
// warning says nothing about the program and buries real messages.
inline QtMessageHandler &previousMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (previousMessageHandler())
        previousMessageHandler()(type, context, message);
}

inline void installQuietOffscreen()
{
    previousMessageHandler() = qInstallMessageHandler(quietOffscreen);
}
