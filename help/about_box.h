#pragma once

#include "language_source.h"

#include <QDialog>
#include <QLabel>
#include <QUrl>

class QGroupBox;
class QPushButton;
class QStatusBar;
class WindowFrame;

// A label that stands for an address: underlined, with a hand pointer, blue
// while the pointer is over it or while it has the focus; a left click, or
// Enter or Space once Tab has brought the focus to it, opens the address
// with the system's handler for its kind (browser, mail program). A screen
// reader is told it is a link, named by its text.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    QUrl target;
    bool isHot() const { return m_hot; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setHot(bool hot);
    bool m_hot = false;
};

// The About box: logo, name and version, credit line, three links and a
// close button, with a status line naming where the link under the pointer
// leads. Modal, fixed size; created once and shown again and again.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` is the window the box centres on and blocks.
    // `lists`, when given, names the lists in force in the credits.
    TForm4(QWidget *mainWindow, LanguageSource language, ListsSource lists = {});

    QGroupBox *GroupBox1;
    QLabel *Image1;
    QLabel *Label1; // credit line
    QLabel *Label2; // word lists and dictionaries, with their licences
    LinkLabel *LinkLabel2, *LinkLabel1, *LinkLabel3;
    QPushButton *Button1;
    QStatusBar *StatusBar;
    QLabel *StatusPanel1;

    // The help menu's About command: centres the box on the main window with
    // the size it has now (the design size the first time), then shows it
    // modally.
    void AproposdeLettrino1Click();
    // Texts of the language in force, then the layout around the group box.
    void FormShow();

    void GroupBox1MouseMove();
    void LinkLabel1MouseMove();
    void LinkLabel2MouseMove();
    void LinkLabel3MouseMove();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LinkLabel *makeLink(const char *name, const char *address, int top);

    void centreOnMainWindow();

    QWidget *m_mainWindow;
    LanguageSource m_language;
    ListsSource m_lists;
    WindowFrame *m_frame;
};
