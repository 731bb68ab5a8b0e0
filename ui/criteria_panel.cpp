// The criteria panel: key filters, number checks, up-downs, radio boxes,
// clear buttons and the criteria summary.
#include "Lettrino_main.h"

#include "criteria_rules.h"
#include "fields.h"
#include "text_catalogue.h"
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

// The position rule that a group's radio boxes state.
PositionMode positionMode(const RadioBox *fromStart, const RadioBox *fromEnd)
{
    if (fromStart->isChecked())
        return PositionMode::FromStart;
    if (fromEnd->isChecked())
        return PositionMode::FromEnd;
    return PositionMode::Anywhere;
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
    for (LetterEdit *e : {Edit2, Edit4, Edit6, Edit8, Edit9}) {
        e->keyPress = [this](LetterEdit *sender, QChar &key) { Edit9KeyPress(sender, key); };
        e->keyDown = [this](LetterEdit *sender, int key, Qt::KeyboardModifiers modifiers) {
            return Edit9KeyDown(sender, key, modifiers);
        };
    }
    // A number typed into a field moves its up-down.
    const std::pair<NumberEdit *, UpDown *> pairs[] = {
        {Edit1, UpDown_long}, {Edit5, UpDown_let1}, {Edit7, UpDown_let2}, {Edit10, UpDown_seq}};
    for (const auto &[field, upDown] : pairs)
        connect(field, &NumberEdit::valueTyped, upDown, &UpDown::setPosition);
    connect(Edit1, &NumberEdit::entered, this, &TForm1::Edit1Enter);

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
        {RadioButton11, &TForm1::RadioButton11Click}, {RadioButton12, &TForm1::RadioButton12Click},
        {RadioButton2, &TForm1::RadioButton2Click},   {RadioButton3, &TForm1::RadioButton3Click},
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

void TForm1::Edit9KeyPress(LetterEdit *sender, QChar &key)
{
    if (key.unicode() == 13) {
        if (sender == Edit9)
            Button1Click();
        else
            Button2->setFocus(Qt::OtherFocusReason);
    }
    if (!sender->admitsKey(key))
        key = QChar();
}

bool TForm1::Edit9KeyDown(LetterEdit *sender, int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_V || !(modifiers & Qt::ControlModifier))
        return false;
    sender->pasteLetters();
    return true;
}

// Neither Longest nor All: the Exact length mode. Unchecking runs no handler.
void TForm1::selectExactLength()
{
    RadioButton2->setChecked(false);
    RadioButton3->setChecked(false);
}

void TForm1::Edit1Enter()
{
    setCell(StringGrid1, 4, 1, texts::summaryExact(UiLanguage, Edit1->text()));
    selectExactLength();
}

void TForm1::UpDown_jokChange() { setText(Edit3, QString::number(UpDown_jok->position())); }
void TForm1::UpDown_let1Change() { setText(Edit5, QString::number(UpDown_let1->position())); }
void TForm1::UpDown_let2Change() { setText(Edit7, QString::number(UpDown_let2->position())); }
void TForm1::UpDown_seqChange() { setText(Edit10, QString::number(UpDown_seq->position())); }

void TForm1::UpDown_longChange()
{
    setText(Edit1, QString::number(UpDown_long->position()));
    selectExactLength();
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
void TForm1::RadioButton8Click() { sequenceRuleChanged(); showPosition({Edit10, UpDown_seq, Lbl_posseq}, false); Edit8Change(); }
void TForm1::RadioButton9Click() { sequenceRuleChanged(); showPosition({Edit10, UpDown_seq, Lbl_posseq}, true); Edit8Change(); }
void TForm1::RadioButton11Click() { sequenceRuleChanged(); showPosition({Edit10, UpDown_seq, Lbl_posseq}, true); Edit8Change(); }
void TForm1::RadioButton12Click() { sequenceRuleChanged(); showPosition({Edit10, UpDown_seq, Lbl_posseq}, false); Edit8Change(); }

bool TForm1::patternRule() const { return RadioButton12->isChecked(); }

void TForm1::sequenceRuleChanged()
{
    // Edit8 changes its use first, so that the summary rows written below
    // read the text of the rule now checked.
    Edit8->usePattern(patternRule());
    showSequenceRuleTexts();
    // The letter groups go with the sequence group, greyed out with it
    // during a run or under the first-run panel.
    setLetterGroupsEnabled(GroupBox4->isEnabled());
    Edit4Change();
    Edit6Change();
}

void TForm1::showSequenceRuleTexts()
{
    const std::string_view language = UiLanguage;
    setCell(StringGrid1, 3, 0, summaryLabel(language, 3, patternRule()));
    const QString label = patternRule() ? texts::patternLabel(language) : catalogueText("Lbl_seq", TextProperty::Caption, language);
    const QString hint = patternRule() ? texts::patternHint(language) : catalogueText("Edit8", TextProperty::Hint, language);
    if (label.isNull() || hint.isNull())
        return; // a language that selects no text
    Lbl_seq->setText(label);
    Lbl_seq->adjustSize();
    Edit8->setToolTip(hint);
    Edit8->setAccessibleName(accessibleCaption(label));
}

void TForm1::setLetterGroupsEnabled(bool enabled)
{
    GroupBox1->setEnabled(enabled && !patternRule());
    GroupBox2->setEnabled(enabled && !patternRule());
}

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
    // The group as it starts: the pattern goes too, whichever rule shows.
    Edit8->clear();
    checkRadio(RadioButton8);
    Edit8->clear();
    Edit8->forgetOtherText();
    Edit8->setFocus();
    UpDown_seq->setPosition(1);
    setText(Edit10, QStringLiteral("1"));
}

void TForm1::Edit2Change()
{
    setCell(StringGrid1, 0, 1, texts::pick(UiLanguage, QStringLiteral("   ") + Edit2->text(), QStringLiteral("   ") + Edit2->text()));
    Edit3Change();
}

void TForm1::Edit3Change()
{
    setCell(StringGrid1, 0, 1, texts::summaryRack(UiLanguage, Edit2->text(), Edit3->text()));
}


// While the pattern rule is checked the letters count for nothing: their
// rows are empty, their fields keep their texts.
void TForm1::Edit4Change()
{
    setCell(StringGrid1, 1, 1, texts::summaryLetter(UiLanguage, patternRule() ? QString() : Edit4->text(),
                                                    positionMode(RadioButton1, RadioButton5), Edit5->text()));
}
void TForm1::Edit5Change() { Edit4Change(); }

void TForm1::Edit6Change()
{
    setCell(StringGrid1, 2, 1, texts::summaryLetter(UiLanguage, patternRule() ? QString() : Edit6->text(),
                                                    positionMode(RadioButton10, RadioButton7), Edit7->text()));
}
void TForm1::Edit7Change() { Edit6Change(); }

void TForm1::Edit8Change()
{
    if (patternRule()) {
        setCell(StringGrid1, 3, 1, texts::summaryPattern(UiLanguage, Edit8->text()));
        return;
    }
    setCell(StringGrid1, 3, 1, texts::summaryLetter(UiLanguage, Edit8->text(),
                                                    positionMode(RadioButton9, RadioButton11), Edit10->text()));
}
void TForm1::Edit10Change() { Edit8Change(); }

void TForm1::Edit1Change() { setCell(StringGrid1, 4, 1, texts::summaryExact(UiLanguage, Edit1->text())); }

void TForm1::writeSummaryValues()
{
    Edit3Change();
    Edit4Change();
    Edit6Change();
    Edit8Change();
    if (RadioButton2->isChecked())
        RadioButton2Click();
    else if (RadioButton3->isChecked())
        RadioButton3Click();
    else
        Edit1Change();
}

SearchQuery TForm1::readQuery() const
{
    SearchQuery q;
    q.rack = queryLetters(Edit2->text());
    q.jokers = UpDown_jok->position();
    q.letter1 = queryLetters(Edit4->text());
    q.letter1Mode = positionMode(RadioButton1, RadioButton5);
    q.letter1Position = queryNumber(Edit5->text(), 1);
    q.letter2 = queryLetters(Edit6->text());
    q.letter2Mode = positionMode(RadioButton10, RadioButton7);
    q.letter2Position = queryNumber(Edit7->text(), 1);
    q.sequence = queryLetters(Edit8->text());
    q.sequenceMode = positionMode(RadioButton9, RadioButton11);
    q.sequencePosition = queryNumber(Edit10->text(), 1);
    q.length = queryNumber(Edit1->text(), 2);
    q.lengthMode = RadioButton2->isChecked()   ? LengthMode::Longest
                   : RadioButton3->isChecked() ? LengthMode::All
                                               : LengthMode::Exact;
    if (patternRule()) {
        // The pattern alone states the board: the letters and the sequence
        // (their fields keep their texts) count for nothing.
        q.pattern = queryLetters(Edit8->text());
        q.letter1.clear();
        q.letter2.clear();
        q.sequence.clear();
    }
    return q;
}
