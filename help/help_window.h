#pragma once

#include "language_source.h"

#include <QWidget>

class QPalette;
class QTextBrowser;

// The help pages' link colours, from a palette (the skin's).
QString linkStyleSheet(const QPalette &palette);
class WindowFrame;

// The help window: the local help pages of the interface language in a view
// that follows the links between them. It is created once, hidden, and
// closing it only hides it again.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    // The pages lie in `dataFolder` (with its trailing '/', ProgramFolders::data).
    TForm2(QString dataFolder, LanguageSource language, QWidget *parent = nullptr);

    QTextBrowser *WebBrowser1;

    // The help command: 800 by 600 pixels outside, centred on the primary
    // screen, shown without blocking and brought to the front. A window
    // already open keeps its page and caption.
    void utilisationClick();
    // Runs each time the window goes from hidden to shown: the start page
    // and caption of the language in force.
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void centreOnScreen();

    QString m_dataFolder;
    LanguageSource m_language;
    WindowFrame *m_frame;
    // The inside size the help command gave the window; a frame reported
    // later fits it again unless the player has resized the window since.
    QSize m_placedSize;
};
