#pragma once

// Small files a test writes for itself and reads back.

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path`, making its folder first. False when any of it
// fails (the caller asserts, in its own framework).
bool writeFile(const QString &path, const QByteArray &bytes = QByteArray());

// The whole content of `path`, or "<missing>" when it cannot be read, so
// that a missing file never passes for an empty one.
QByteArray readFile(const QString &path);
