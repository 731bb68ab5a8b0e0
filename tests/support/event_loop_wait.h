#pragma once

// Waiting on a condition with the event loop running as the program's own
// does. QTest's QTRY_* macros and qWaitFor sleep 10 ms between rounds of
// events, so that whatever goes back and forth through sockets within the
// test's process (a server of the test's own and the client under test, the
// accessibility bus and the window answering it) moves one round each 10 ms:
// seconds for a transfer of megabytes, a minute for a walk over the
// accessibility tree. Here each event is handled as it comes.

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs the event loop until `done` holds (checked each millisecond) or
// `timeoutMs` have passed; says whether `done` held.
inline bool runEventsUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer check;
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    check.start();
    loop.exec();
    return done();
}
