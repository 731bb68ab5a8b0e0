// The criteria panel: key filters, number checks, up-downs, radio boxes,
// clear buttons and the criteria summary.
#include "Lettrino_main.h"

#include "criteria_rules.h"
#include "ui_texts.h"
#include "widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace lettrino;

namespace {
void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    if (!text.isNull())
        grid->item(row, column)->setText(text);
}

// Writing the text a field already shows raises no change event.
void setText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}
} // namespace

void TForm1::connectCriteria()
{
    connect(Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
    connect(Edit4, &QLineEdit::textChanged, this, &TForm1::Edit4Change);
    connect(Edit5, &QLineEdit::textChanged, this, &TForm1::Edit5Change);
    connect(Edit6, &QLineEdit::textChanged, this, &TForm1::Edit6Change);
    connect(Edit7, &QLineEdit::textChanged, this, &TForm1::Edit7Change);
    connect(Edit8, &QLineEdit::textChanged, this, &TForm1::Edit8Change);
    connect(Edit10, &QLineEdit::textChanged, this, &TForm1::Edit10Change);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(Edit9, &QLineEdit::textChanged, this, &TForm1::Edit9Change);
    // Letter fields show upper case whatever reaches them.
    for (QLineEdit *e : {Edit2, Edit4, Edit6, Edit8, Edit9}) {
        connect(e, &QLineEdit::textChanged, e, [e](const QString &text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int cursor = e->cursorPosition();
                e->setText(upper.left(e->maxLength()));
                e->setCursorPosition(cursor);
            }
        });
    }
    connect(UpDown_jok, &UpDown::changed, this, &TForm1::UpDown_jokChange);
    connect(UpDown_let1, &UpDown::changed, this, &TForm1::UpDown_let1Change);
    connect(UpDown_let2, &UpDown::changed, this, &TForm1::UpDown_let2Change);
    connect(UpDown_seq, &UpDown::changed, this, &TForm1::UpDown_seqChange);
    connect(UpDown_long, &UpDown::changed, this, &TForm1::UpDown_longChange);

    const std::pair<RadioBox *, void (TForm1::*)()> radios[] = {
        {RadioButton4, &TForm1::RadioButton4Click},   {RadioButton1, &TForm1::RadioButton1Click},
        {RadioButton5, &TForm1::RadioButton5Click},   {RadioButton6, &TForm1::RadioButton6Click},
        {RadioButton10, &TForm1::RadioButton10Click}, {RadioButton7, &TForm1::RadioButton7Click},
        {RadioButton8, &TForm1::RadioButton8Click},   {RadioButton9, &TForm1::RadioButton9Click},
        {RadioButton11, &TForm1::RadioButton11Click}, {RadioButton2, &TForm1::RadioButton2Click},
        {RadioButton3, &TForm1::RadioButton3Click},
    };
    for (const auto &[box, handler] : radios) {
        connect(box, &QAbstractButton::toggled, this, [this, box = box, handler = handler](bool on) {
            if (!on)
                return; // unchecking never runs a handler
            for (RadioBox *other : box->parentWidget()->findChildren<RadioBox *>(Qt::FindDirectChildrenOnly))
                if (other != box)
                    other->setChecked(false);
            (this->*handler)();
        });
    }
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::checkRadio(RadioBox *box)
{
    if (!box->isChecked())
        box->setChecked(true); // toggled() unchecks the others and runs the handler
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return QMainWindow::eventFilter(watched, event);
    const bool letterField = edit == Edit2 || edit == Edit4 || edit == Edit6 || edit == Edit8 || edit == Edit9;
    const bool numberField = edit == Edit1 || edit == Edit5 || edit == Edit7 || edit == Edit10;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (letterField) {
            bool handled = false;
            Edit9KeyDown(edit, key->key(), key->modifiers(), handled);
            if (handled)
                return true;
        }
        // Navigation keys, and the editing shortcuts (copy, cut, select all,
        // undo), insert nothing and pass.
        if (key->text().isEmpty() || (key->modifiers() & Qt::ControlModifier))
            return false;
        QChar c = key->text().at(0);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            c = QChar(13);
        if (key->key() == Qt::Key_Backspace)
            c = QChar(8);
        if (letterField)
            Edit9KeyPress(edit, c);
        else if (numberField)
            NumberKeyPress(edit, c);
        else
            return false;
        if (c.isNull())
            return true; // discarded
        if (c.unicode() == 8)
            return false;
        if (letterField) {
            edit->insert(QString(c).toUpper());
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease:
        if (numberField)
            NumberKeyUp(edit);
        return false;
    case QEvent::FocusIn:
        if (edit == Edit1)
            Edit1Enter();
        return false;
    case QEvent::FocusOut:
        if (numberField)
            NumberExit(edit);
        return false;
    default:
        return false;
    }
}

void TForm1::Edit9KeyPress(QLineEdit *sender, QChar &key)
{
    if (key.unicode() == 13) {
        if (sender == Edit9)
            Button1Click();
        else
            Button2->setFocus();
    }
    if (!isLetterKey(key))
        key = QChar();
}

void TForm1::Edit9KeyDown(QLineEdit *sender, int key, Qt::KeyboardModifiers modifiers, bool &handled)
{
    handled = false;
    if (key != Qt::Key_V || !(modifiers & Qt::ControlModifier))
        return;
    // Pasted text is upper-cased and cut to the field's length, not filtered.
    sender->insert(QApplication::clipboard()->text().toUpper());
    handled = true;
}

void TForm1::NumberKeyPress(QLineEdit *sender, QChar &key)
{
    previousNumberText = sender->text();
    if (!isDigitKey(key))
        key = QChar();
}

void TForm1::NumberKeyUp(QLineEdit *sender)
{
    const int lower = sender == Edit1 ? 2 : 1;
    const NumberCheck check = checkNumberField(sender->text(), previousNumberText, lower);
    setText(sender, check.text);
    if (!check.position)
        return;
    UpDown *pair = sender == Edit1 ? UpDown_long : sender == Edit5 ? UpDown_let1
                                                 : sender == Edit7 ? UpDown_let2
                                                                   : UpDown_seq;
    pair->setPosition(*check.position);
}

void TForm1::NumberExit(QLineEdit *sender)
{
    if (sender->text().isEmpty())
        sender->setText(sender == Edit1 ? QStringLiteral("2") : QStringLiteral("1"));
}

void TForm1::Edit1Enter()
{
    setCell(StringGrid1, 4, 1, texts::summaryExact(UiLanguage, Edit1->text()));
    RadioButton2->setChecked(false);
    RadioButton3->setChecked(false);
}

void TForm1::UpDown_jokChange() { setText(Edit3, QString::number(UpDown_jok->position())); }
void TForm1::UpDown_let1Change() { setText(Edit5, QString::number(UpDown_let1->position())); }
void TForm1::UpDown_let2Change() { setText(Edit7, QString::number(UpDown_let2->position())); }
void TForm1::UpDown_seqChange() { setText(Edit10, QString::number(UpDown_seq->position())); }

void TForm1::UpDown_longChange()
{
    setText(Edit1, QString::number(UpDown_long->position()));
    RadioButton2->setChecked(false);
    RadioButton3->setChecked(false);
}

namespace {
void showPosition(std::initializer_list<QWidget *> controls, bool visible)
{
    for (QWidget *w : controls)
        w->setVisible(visible);
}
} // namespace

void TForm1::RadioButton4Click() { showPosition({Edit5, UpDown_let1, Lbl_pos1}, false); Edit4Change(); }
void TForm1::RadioButton1Click() { showPosition({Edit5, UpDown_let1, Lbl_pos1}, true); Edit4Change(); }
void TForm1::RadioButton5Click() { showPosition({Edit5, UpDown_let1, Lbl_pos1}, true); Edit4Change(); }
void TForm1::RadioButton6Click() { showPosition({Edit7, UpDown_let2, Lbl_pos2}, false); Edit6Change(); }
void TForm1::RadioButton10Click() { showPosition({Edit7, UpDown_let2, Lbl_pos2}, true); Edit6Change(); }
void TForm1::RadioButton7Click() { showPosition({Edit7, UpDown_let2, Lbl_pos2}, true); Edit6Change(); }
void TForm1::RadioButton8Click() { showPosition({Edit10, UpDown_seq, Lbl_posseq}, false); Edit8Change(); }
void TForm1::RadioButton9Click() { showPosition({Edit10, UpDown_seq, Lbl_posseq}, true); Edit8Change(); }
void TForm1::RadioButton11Click() { showPosition({Edit10, UpDown_seq, Lbl_posseq}, true); Edit8Change(); }

void TForm1::RadioButton2Click() { setCell(StringGrid1, 4, 1, texts::summaryLongest(UiLanguage)); }
void TForm1::RadioButton3Click() { setCell(StringGrid1, 4, 1, texts::summaryAll(UiLanguage)); }

void TForm1::Button3Click()
{
    Edit2->clear();
    Edit2->setFocus();
    UpDown_jok->setPosition(0);
    setText(Edit3, QStringLiteral("0"));
}

void TForm1::Button6Click()
{
    Edit4->clear();
    setText(Edit5, QStringLiteral("1"));
    checkRadio(RadioButton4);
    Edit4->setFocus();
    UpDown_let1->setPosition(1);
    setText(Edit5, QStringLiteral("1"));
}

void TForm1::Button7Click()
{
    Edit6->clear();
    setText(Edit7, QStringLiteral("1"));
    checkRadio(RadioButton6);
    Edit6->setFocus();
    UpDown_let2->setPosition(1);
    setText(Edit7, QStringLiteral("1"));
}

void TForm1::Button8Click()
{
    Edit8->clear();
    checkRadio(RadioButton8);
    Edit8->setFocus();
    UpDown_seq->setPosition(1);
    setText(Edit10, QStringLiteral("1"));
}

void TForm1::Edit2Change()
{
    setCell(StringGrid1, 0, 1, texts::pick(UiLanguage, "   " + Edit2->text(), "   " + Edit2->text()));
    Edit3Change();
}

void TForm1::Edit3Change()
{
    setCell(StringGrid1, 0, 1, texts::summaryRack(UiLanguage, Edit2->text(), Edit3->text()));
}

namespace {
texts::SummaryPosition positionOf(const RadioBox *fromStart, const RadioBox *fromEnd)
{
    if (fromStart->isChecked())
        return texts::SummaryPosition::FromStart;
    if (fromEnd->isChecked())
        return texts::SummaryPosition::FromEnd;
    return texts::SummaryPosition::Anywhere;
}
} // namespace

void TForm1::Edit4Change()
{
    setCell(StringGrid1, 1, 1, texts::summaryLetter(UiLanguage, Edit4->text(),
                                                    positionOf(RadioButton1, RadioButton5), Edit5->text()));
}
void TForm1::Edit5Change() { Edit4Change(); }

void TForm1::Edit6Change()
{
    setCell(StringGrid1, 2, 1, texts::summaryLetter(UiLanguage, Edit6->text(),
                                                    positionOf(RadioButton10, RadioButton7), Edit7->text()));
}
void TForm1::Edit7Change() { Edit6Change(); }

void TForm1::Edit8Change()
{
    setCell(StringGrid1, 3, 1, texts::summaryLetter(UiLanguage, Edit8->text(),
                                                    positionOf(RadioButton9, RadioButton11), Edit10->text()));
}
void TForm1::Edit10Change() { Edit8Change(); }

void TForm1::Edit1Change() { setCell(StringGrid1, 4, 1, texts::summaryExact(UiLanguage, Edit1->text())); }

SearchQuery TForm1::readQuery() const
{
    auto mode = [](const RadioBox *fromStart, const RadioBox *fromEnd) {
        if (fromStart->isChecked())
            return PositionMode::FromStart;
        if (fromEnd->isChecked())
            return PositionMode::FromEnd;
        return PositionMode::Anywhere;
    };
    SearchQuery q;
    q.rack = queryLetters(Edit2->text().toUpper());
    q.jokers = UpDown_jok->position();
    q.letter1 = queryLetters(Edit4->text());
    q.letter1Mode = mode(RadioButton1, RadioButton5);
    q.letter1Position = queryNumber(Edit5->text(), 1);
    q.letter2 = queryLetters(Edit6->text());
    q.letter2Mode = mode(RadioButton10, RadioButton7);
    q.letter2Position = queryNumber(Edit7->text(), 1);
    q.sequence = queryLetters(Edit8->text());
    q.sequenceMode = mode(RadioButton9, RadioButton11);
    q.sequencePosition = queryNumber(Edit10->text(), 1);
    q.length = queryNumber(Edit1->text(), 2);
    q.lengthMode = RadioButton2->isChecked()   ? LengthMode::Longest
                   : RadioButton3->isChecked() ? LengthMode::All
                                               : LengthMode::Exact;
    return q;
}
