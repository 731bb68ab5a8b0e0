#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks where to save a file; an empty name when the user cancels. `filters`
// are ";;"-separated, the first one chosen at first; a name typed without a
// suffix takes the chosen filter's. Tests install a hook that answers in
// place of the dialog, so that no modal loop waits.
QString askSaveFileName(QWidget *parent, const QString &title, const QString &suggestedPath,
                        const QString &filters);

using SaveFileNameHook =
    std::function<QString(const QString &title, const QString &suggestedPath, const QString &filters)>;
void setSaveFileNameHook(SaveFileNameHook hook);

// Asks which existing file to open; an empty name when the user cancels.
// Tests install a hook in the same way.
QString askOpenFileName(QWidget *parent, const QString &title, const QString &startPath, const QString &filters);

using OpenFileNameHook =
    std::function<QString(const QString &title, const QString &startPath, const QString &filters)>;
void setOpenFileNameHook(OpenFileNameHook hook);
