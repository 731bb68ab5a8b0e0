#pragma once

// A main window in a throw-away installation: start-up finds everything it
// insists on in the folder, the settings
// file says what the test wants, and message boxes are recorded instead of
// shown. A window test holds one per test function:
//
//     void init() { fx = std::make_unique<WindowFixture>(); w = fx->open(); QVERIFY(w); }
//     void cleanup() { fx.reset(); }

#include "Lettrino_main.h"
#include "window_controls.h"
#include "install_fixture.h"
#include "message_box.h"
#include "settings_file.h"
#include "test_files.h"

#include <QDir>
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
        return lettrino::formatSettings({QLatin1String(layout), left, top, QLatin1String(skin), language, set});
    }

    WindowFixture()
    {
        setMessageHook([this](const QString &title, const QString &text) { messages << title + u'|' + text; });
        // A question is recorded and answered with `answer`.
        setQuestionHook([this](const QString &title, const QString &text) {
            questions << title + u'|' + text;
            return answer;
        });
    }
    ~WindowFixture()
    {
        window.reset();
        setMessageHook(nullptr);
        setQuestionHook(nullptr);
    }
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    bool writeSettings(const QByteArray &text) { return writeFile(filePath(QStringLiteral("Lettrino.ini")), text); }
    // The settings file's content ("<missing>" when there is none).
    QByteArray settings() const { return readFile(filePath(QStringLiteral("Lettrino.ini"))); }
    bool writeWordList(const char *set, int length, const QByteArray &bytes)
    {
        return ::writeWordList(path(), QLatin1String(set), length, bytes);
    }

    // Writes the settings, then starts.
    TForm1 *open(const QByteArray &settings = settingsText(), bool show = true)
    {
        window.reset();
        return writeSettings(settings) ? start(show) : nullptr;
    }
    // Completes the installation and opens the window with whatever settings
    // file is there (none: a first run), shown unless told otherwise. Null
    // when start-up refused.
    TForm1 *start(bool show = true)
    {
        window.reset();
        if (!completeInstallation(path()))
            return nullptr;
        // With the trailing slash, as the program's own directory comes.
        window = std::make_unique<TForm1>(path() + u'/');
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
    QStringList messages; // "title|text" of each message box, in order
    QStringList questions; // "title|text" of each yes/no box, in order
    bool answer = false;   // what each yes/no box is answered

private:
    QTemporaryDir m_dir;
};
