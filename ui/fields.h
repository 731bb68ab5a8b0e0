#pragma once

// The criteria panel's input fields. Each field owns what it admits, its case
// and the text it held before a key, so that the window's handlers deal only
// with what a change means.

#include <QLineEdit>
#include <QSet>

#include <functional>

// A field of letters. Whatever reaches it, typed, composed, pasted or set,
// is folded the way the word lists are spelt (é gives E, œ gives OE) and
// keeps A-Z only, in upper case; the field's length then cuts it.
class LetterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LetterEdit(QWidget *parent = nullptr);

    // Run for each typed character before the field's filter, with Enter as
    // character 13; setting the character to 0 discards it.
    std::function<void(LetterEdit *sender, QChar &key)> keyPress;
    // Run on every key down; returns true when it took the key (the paste).
    std::function<bool(LetterEdit *sender, int key, Qt::KeyboardModifiers modifiers)> keyDown;

    // The clipboard's letters (see fieldLetters), inserted as the field's own
    // paste inserts text: over the selection, cut to the room left.
    void pasteLetters();

    // A field of letters that serves a second use, a word pattern: it then
    // admits the pattern's signs as well (fieldPattern) and holds up to
    // kPatternMaxLength of them. Each use keeps its own text: switching
    // shows the text the other use had when it was left.
    void usePattern(bool pattern);
    bool holdsPattern() const { return m_pattern; }
    // Empties the text kept for the use not shown.
    void forgetOtherText() { m_otherText.clear(); }
    // What the field admits of a typed key, and keeps of a text.
    bool admitsKey(QChar key) const;
    QString admitted(const QString &text) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void keepLettersOnly(const QString &text);

    bool m_pattern = false;
    QString m_otherText;     // the text of the use not shown
    int m_lettersLength = 0; // the maximum length of the letters' use
};

// A field of one number with a lower bound and 15 as its upper bound. Typing
// admits digits only; each key release checks the range and reports the
// value; leaving the field empty for another control restores the default.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    NumberEdit(int lowerBound, QWidget *parent = nullptr);

    int lowerBound() const { return m_lower; }
    // The text before the last typed key; put back when the key made the
    // number leave its range.
    const QString &previousText() const { return m_previous; }

signals:
    // After a key release left a number in the field: its value.
    void valueTyped(int value);
    // The player gave the field the focus.
    void entered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void checkValue();

    int m_lower;
    QString m_previous;
    QSet<int> m_keysDown; // pressed while the field had the focus
};

// The keys that type into a field: a printable character with neither Ctrl
// nor Alt (Alt combinations belong to menu mnemonics, Ctrl ones to editing
// shortcuts). Enter and Backspace count as typed; Tab, Shift+Tab, Delete
// and other control keys type nothing.
bool typesText(const QKeyEvent &event);

// Whether losing the focus for `reason` counts as leaving the field for
// another control of the window (a window deactivated or a popup does not).
bool leavesForAnotherControl(Qt::FocusReason reason);

// Whether the player gave the field the focus (a click, Tab, Shift+Tab, a
// mnemonic), rather than the window moving it when pages changed.
bool focusGivenByPlayer(Qt::FocusReason reason);
