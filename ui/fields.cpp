#include "fields.h"

#include "criteria_rules.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include <memory>
#include <utility>

bool typesText(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
        return true;
    default:
        break;
    }
    // Tab, Escape, Delete and the like arrive with a control character as
    // their text, but type nothing.
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7f;
}

bool leavesForAnotherControl(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

bool focusGivenByPlayer(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

namespace {
// The character a typed key stands for in the key filters.
QChar typedCharacter(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Backspace:
        return QChar(8);
    default:
        return event.text().at(0);
    }
}

template <typename Admits>
QString filtered(const QString &text, Admits admits)
{
    QString kept;
    for (QChar c : text)
        if (c.unicode() != 8 && admits(c))
            kept.append(c);
    return kept;
}

// The same input method event with another committed text.
std::unique_ptr<QInputMethodEvent> withCommit(const QInputMethodEvent &event, const QString &commit)
{
    auto copy = std::make_unique<QInputMethodEvent>(event.preeditString(), event.attributes());
    copy->setCommitString(commit, event.replacementStart(), event.replacementLength());
    return copy;
}
} // namespace

LetterEdit::LetterEdit(QWidget *parent) : QLineEdit(parent)
{
    // What reaches the field by other ways than the ones below (the context
    // menu's paste, a drop, the program) is held to the same letters.
    connect(this, &QLineEdit::textChanged, this, &LetterEdit::keepLettersOnly);
}

bool LetterEdit::admitsKey(QChar key) const
{
    return m_pattern ? isPatternKey(key) : isLetterKey(key);
}

QString LetterEdit::admitted(const QString &text) const
{
    return m_pattern ? fieldPattern(text) : fieldLetters(text);
}

void LetterEdit::usePattern(bool pattern)
{
    if (pattern == m_pattern)
        return;
    const QString other = std::exchange(m_otherText, text());
    m_pattern = pattern;
    // The room first when it grows, last when it shrinks, so that neither
    // text is ever cut by the other's length.
    if (pattern) {
        m_lettersLength = maxLength();
        setMaxLength(kPatternMaxLength);
        setText(other);
    } else {
        setText(other);
        setMaxLength(m_lettersLength);
    }
}

void LetterEdit::keepLettersOnly(const QString &text)
{
    const QString letters = admitted(text);
    if (letters == text)
        return;
    const int cursor = cursorPosition();
    setText(letters.left(maxLength()));
    setCursorPosition(cursor);
}

void LetterEdit::pasteLetters()
{
    insert(admitted(QApplication::clipboard()->text()));
}

void LetterEdit::keyPressEvent(QKeyEvent *event)
{
    if (keyDown && keyDown(this, event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) { // Shift+Insert
        pasteLetters();
        event->accept();
        return;
    }
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore(); // left to the menus
        return;
    }
    if (!typesText(*event)) {
        QLineEdit::keyPressEvent(event); // navigation and editing shortcuts
        return;
    }
    const QChar typed = typedCharacter(*event);
    if (typed.unicode() == 13 || typed.unicode() == 8) {
        QChar c = typed;
        if (keyPress)
            keyPress(this, c);
        if (c.unicode() == 8)
            QLineEdit::keyPressEvent(event);
        event->accept();
        return;
    }
    // A key may stand for more than one letter (œ gives OE): each goes
    // through the key filter.
    QString letters;
    for (QChar c : admitted(event->text())) {
        if (keyPress)
            keyPress(this, c);
        if (admitsKey(c) && c.unicode() != 8)
            letters.append(c);
    }
    if (!letters.isEmpty())
        insert(letters);
    event->accept();
}

void LetterEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QLineEdit::inputMethodEvent(withCommit(*event, admitted(event->commitString())).get());
}

void LetterEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste takes the letters first, as Ctrl+V does, so that the
    // field's length cuts letters rather than the raw text ("1a" in a
    // one-letter field gives A, not nothing).
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (!action->text().startsWith(paste))
            continue;
        disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        connect(action, &QAction::triggered, this, &LetterEdit::pasteLetters);
    }
    menu->popup(event->globalPos());
}

NumberEdit::NumberEdit(int lowerBound, QWidget *parent) : QLineEdit(parent), m_lower(lowerBound) {}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        m_keysDown.insert(event->key());
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    if (!typesText(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    m_previous = text();
    if (!isDigitKey(typedCharacter(*event))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // Only the release of a key pressed here: the release of the Ctrl+Tab
    // that brought the focus in from another page typed nothing, and must
    // not choose the exact length behind the summary's back.
    if (event->isAutoRepeat() || !m_keysDown.remove(event->key()))
        return;
    checkValue();
}

void NumberEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    m_previous = text();
    QLineEdit::inputMethodEvent(withCommit(*event, filtered(event->commitString(), isDigitKey)).get());
    // A commit comes without a key release: check it as one.
    checkValue();
}

void NumberEdit::checkValue()
{
    const NumberCheck check = checkNumberField(text(), m_previous, m_lower);
    if (check.text != text())
        setText(check.text);
    if (check.position)
        emit valueTyped(*check.position);
}

void NumberEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (focusGivenByPlayer(event->reason()))
        emit entered();
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_keysDown.clear();
    if (text().isEmpty() && leavesForAnotherControl(event->reason()))
        setText(QString::number(m_lower)); // the lower bound is the default
}

// The meta-object code of this file's classes, compiled with it rather than
// on its own.
#include "moc_fields.cpp"
