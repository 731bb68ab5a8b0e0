#pragma once

// A main window in a throw-away installation: the folder becomes the
// current directory, start-up finds everything it insists on, the settings
// file says what the test wants, and message boxes are recorded instead of
// shown.

#include "Lettrino_main.h"
#include "install_fixture.h"
#include "message_box.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class WindowFixture {
public:
    static QByteArray settingsText(const char *layout = "Standard", int left = 0, int top = 0,
                                   const char *skin = "Clouds", const char *language = "francais",
                                   const char *set = "ODS")
    {
        return QStringLiteral("Apparence:%1\r\nLeft:%2\r\nTop:%3\r\nSkin:%4\r\nLangue:%5\r\nDicoref:%6\r\n")
            .arg(QLatin1String(layout))
            .arg(left)
            .arg(top)
            .arg(QLatin1String(skin), QLatin1String(language), QLatin1String(set))
            .toLatin1();
    }

    WindowFixture() : m_previousDir(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
        setMessageHook([this](const QString &title, const QString &text) { messages << title + u'|' + text; });
    }
    ~WindowFixture()
    {
        window.reset();
        setMessageHook(nullptr);
        QDir::setCurrent(m_previousDir);
    }
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    bool writeSettings(const QByteArray &text)
    {
        QFile settings(filePath(QStringLiteral("Lettrino.ini")));
        return settings.open(QIODevice::WriteOnly) && settings.write(text) == text.size();
    }
    QByteArray settings() const
    {
        QFile settings(filePath(QStringLiteral("Lettrino.ini")));
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    }

    // Completes the installation, writes the settings and opens the window
    // (shown unless told otherwise). Null when start-up refused.
    TForm1 *open(const QByteArray &settings = settingsText(), bool show = true)
    {
        window.reset();
        if (!completeInstallation(path()) || !writeSettings(settings))
            return nullptr;
        window = std::make_unique<TForm1>(path());
        if (show) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                return nullptr;
        }
        return window.get();
    }
    // Closes the window as the player does (the settings are written).
    void close()
    {
        if (window)
            window->close();
        window.reset();
    }

    std::unique_ptr<TForm1> window;
    QStringList messages;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
};
