// The criteria panel: key filters, number checks, up-downs, radio boxes,
// clear buttons, the word check, the criteria summary and the panel's part
// of the re-flow.
#include "criteria_panel.h"

#include "fields.h"
#include "geometry_steps.h"
#include "skin_file.h"
#include "text_catalogue.h"
#include "ui_texts.h"
#include "widgets.h"
#include "word_check.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace lettrino;
using namespace reflow;

namespace {

// A control of the design: its name, its left edge and width. Its top and
// height are the re-flow's.
template <typename W>
W *place(W *widget, const char *name, int left, int width)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, 0, width, widget->sizeHint().height());
    return widget;
}

QFont editFont()
{
    // The design's bitmap font does not exist here: the system's fixed-pitch
    // font at the same pixel height stands in for it.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

// A cell of the criteria summary. The summary only shows: no cell takes the
// focus or a selection, and a screen reader reads its text without the
// blanks that indent it.
class SummaryCell : public QTableWidgetItem {
public:
    SummaryCell() { setFlags(Qt::ItemIsEnabled); }
    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole)
            return QTableWidgetItem::data(Qt::DisplayRole).toString().trimmed();
        return QTableWidgetItem::data(role);
    }
};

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

void showPosition(std::initializer_list<QWidget *> controls, bool visible)
{
    for (QWidget *w : controls)
        w->setVisible(visible);
}

// Follows the size of the widget it lies in.
class FillParent : public QObject {
public:
    explicit FillParent(QWidget *filler) : QObject(filler), m_filler(filler)
    {
        filler->parentWidget()->installEventFilter(this);
        filler->setGeometry(filler->parentWidget()->rect());
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_filler->parentWidget() && event->type() == QEvent::Resize)
            m_filler->setGeometry(m_filler->parentWidget()->rect());
        return false;
    }

private:
    QWidget *m_filler;
};

} // namespace

CriteriaPanel::CriteriaPanel(QWidget *parent) : QWidget(parent), m_language(kFrancais)
{
    setObjectName(QStringLiteral("criteria"));
    new FillParent(this);
    lower();
    buildGroups();
    buildSummary();
    connectCriteria();
}

void CriteriaPanel::buildGroups()
{
    const QFont fixed = editFont();
    auto group = [&](const char *name, int left, int width) { return place(new QGroupBox(this), name, left, width); };
    auto label = [&](QWidget *parent, const char *name, int left, int width) {
        return place(new QLabel(parent), name, left, width);
    };
    auto style = [&](QLineEdit *e, int maxLength, bool red, bool centred) {
        e->setMaxLength(maxLength);
        e->setFont(fixed);
        e->setTextMargins(0, 0, 0, 0);
        if (centred)
            e->setAlignment(Qt::AlignCenter);
        if (red) {
            QPalette p = e->palette();
            p.setColor(QPalette::Text, Qt::red);
            e->setPalette(p);
        }
        return e;
    };
    auto letters = [&](QWidget *parent, const char *name, int left, int width, int maxLength, bool red = false,
                       bool centred = false) {
        auto *e = place(new LetterEdit(parent), name, left, width);
        style(e, maxLength, red, centred);
        return e;
    };
    auto number = [&](QWidget *parent, const char *name, int left, int width, int lowerBound) {
        auto *e = place(new NumberEdit(lowerBound, parent), name, left, width);
        style(e, 2, false, true);
        e->setText(QString::number(lowerBound));
        return e;
    };
    auto button = [&](QWidget *parent, const char *name, int left, int width) {
        auto *b = place(new QPushButton(parent), name, left, width);
        b->setAutoDefault(true); // Enter presses the focused button
        return b;
    };
    auto radio = [&](QWidget *parent, const char *name, int left, int width) {
        return place(new RadioBox(QString(), parent), name, left, width);
    };
    auto updown = [&](QWidget *parent, const char *name, int left, int min, int max, int pos) {
        return place(new UpDown(min, max, pos, parent), name, left, 17);
    };

    GroupBox3 = group("GroupBox3", 6, 401);
    Lbl_lettres = label(GroupBox3, "Lbl_lettres", 8, 79);
    Edit2 = letters(GroupBox3, "Edit2", 90, 139, 15);
    Lbl_jok = label(GroupBox3, "Lbl_jok", 235, 35);
    // Set by its arrows only, but a number field all the same: a spin box
    // to a screen reader.
    Edit3 = place(new NumberEdit(0, GroupBox3), "Edit3", 274, 29);
    style(Edit3, 1, false, true);
    Edit3->setText(QStringLiteral("0"));
    Edit3->setReadOnly(true);
    UpDown_jok = updown(GroupBox3, "UpDown_jok", 303, 0, 2, 0);
    UpDown_jok->setBuddy(Edit3);
    Button3 = button(GroupBox3, "Button3", 330, 60);

    GroupBox1 = group("GroupBox1", 6, 197);
    Lbl_let1 = label(GroupBox1, "Lbl_let1", 8, 33);
    Edit4 = letters(GroupBox1, "Edit4", 49, 37, 1, true, true);
    Lbl_pos1 = label(GroupBox1, "Lbl_pos1", 8, 41);
    Edit5 = number(GroupBox1, "Edit5", 49, 36, 1);
    UpDown_let1 = updown(GroupBox1, "UpDown_let1", 85, 1, 15, 1);
    UpDown_let1->setBuddy(Edit5);
    Button6 = button(GroupBox1, "Button6", 68, 60);
    RadioButton4 = radio(GroupBox1, "RadioButton4", 105, 89);
    RadioButton1 = radio(GroupBox1, "RadioButton1", 105, 84);
    RadioButton5 = radio(GroupBox1, "RadioButton5", 105, 84);

    GroupBox2 = group("GroupBox2", 210, 197);
    Lbl_let2 = label(GroupBox2, "Lbl_let2", 8, 33);
    Edit6 = letters(GroupBox2, "Edit6", 49, 37, 1, true, true);
    Lbl_pos2 = label(GroupBox2, "Lbl_pos2", 8, 41);
    Edit7 = number(GroupBox2, "Edit7", 49, 36, 1);
    UpDown_let2 = updown(GroupBox2, "UpDown_let2", 85, 1, 15, 1);
    UpDown_let2->setBuddy(Edit7);
    Button7 = button(GroupBox2, "Button7", 68, 60);
    RadioButton6 = radio(GroupBox2, "RadioButton6", 105, 88);
    RadioButton10 = radio(GroupBox2, "RadioButton10", 105, 84);
    RadioButton7 = radio(GroupBox2, "RadioButton7", 105, 84);

    GroupBox4 = group("GroupBox4", 6, 401);
    Lbl_seq = label(GroupBox4, "Lbl_seq", 8, 51);
    Edit8 = letters(GroupBox4, "Edit8", 68, 150, 15, true);
    Lbl_posseq = label(GroupBox4, "Lbl_posseq", 8, 41);
    Edit10 = number(GroupBox4, "Edit10", 68, 36, 1);
    UpDown_seq = updown(GroupBox4, "UpDown_seq", 104, 1, 15, 1);
    UpDown_seq->setBuddy(Edit10);
    Button8 = button(GroupBox4, "Button8", 158, 60);
    RadioButton8 = radio(GroupBox4, "RadioButton8", 238, 155);
    RadioButton9 = radio(GroupBox4, "RadioButton9", 238, 155);
    RadioButton11 = radio(GroupBox4, "RadioButton11", 238, 155);
    RadioButton12 = radio(GroupBox4, "RadioButton12", 238, 155);

    GroupBox5 = group("GroupBox5", 6, 401);
    Lbl_long = label(GroupBox5, "Lbl_long", 8, 90);
    Edit1 = number(GroupBox5, "Edit1", 104, 32, 2);
    UpDown_long = updown(GroupBox5, "UpDown_long", 136, 2, 15, 2);
    UpDown_long->setBuddy(Edit1);
    RadioButton2 = radio(GroupBox5, "RadioButton2", 166, 125);
    RadioButton3 = radio(GroupBox5, "RadioButton3", 294, 97);
    RadioButton13 = radio(GroupBox5, "RadioButton13", 166, 225);

    Button2 = button(this, "Button2", 131, 150);

    GroupBox6 = group("GroupBox6", 6, 401);
    Lbl_verif = label(GroupBox6, "Lbl_verif", 5, 71);
    Edit9 = letters(GroupBox6, "Edit9", 85, 142, 15);
    Button1 = button(GroupBox6, "Button1", 247, 60);
    Button5 = button(GroupBox6, "Button5", 328, 60);
    Lbl_rep = label(GroupBox6, "Lbl_rep", 8, 44);
    Label6 = place(new ReadoutLabel(GroupBox6), "Label6", 64, 200);
    BitBtn1 = button(GroupBox6, "BitBtn1", 270, 118);
    BitBtn1->setEnabled(false);

    // Position fields start hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{Lbl_pos1, Edit5, UpDown_let1, Lbl_pos2, Edit7,
                                                       UpDown_let2, Lbl_posseq, Edit10, UpDown_seq})
        w->hide();
    RadioButton4->setChecked(true);
    RadioButton6->setChecked(true);
    RadioButton8->setChecked(true);
    RadioButton2->setChecked(true);
}

void CriteriaPanel::buildSummary()
{
    StringGrid1 = place(new QTableWidget(5, 3, this), "StringGrid1", 9, 402);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid1->setItem(r, c, new SummaryCell());
    hideSummary(); // shown under the tab strip of the Compacte layout only
}

void CriteriaPanel::hideSummary()
{
    StringGrid1->hide();
    // Screen readers are told a table's cells are showing wherever they lie
    // within the table's rectangle, hidden table or not: a hidden summary
    // keeps none.
    StringGrid1->resize(0, 0);
}

void CriteriaPanel::connectCriteria()
{
    connect(Edit2, &QLineEdit::textChanged, this, &CriteriaPanel::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &CriteriaPanel::Edit3Change);
    connect(Edit4, &QLineEdit::textChanged, this, &CriteriaPanel::Edit4Change);
    connect(Edit5, &QLineEdit::textChanged, this, &CriteriaPanel::Edit5Change);
    connect(Edit6, &QLineEdit::textChanged, this, &CriteriaPanel::Edit6Change);
    connect(Edit7, &QLineEdit::textChanged, this, &CriteriaPanel::Edit7Change);
    connect(Edit8, &QLineEdit::textChanged, this, &CriteriaPanel::Edit8Change);
    connect(Edit10, &QLineEdit::textChanged, this, &CriteriaPanel::Edit10Change);
    connect(Edit1, &QLineEdit::textChanged, this, &CriteriaPanel::Edit1Change);
    connect(Edit9, &QLineEdit::textChanged, this, &CriteriaPanel::Edit9Change);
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
    connect(Edit1, &NumberEdit::entered, this, &CriteriaPanel::Edit1Enter);

    connect(UpDown_jok, &UpDown::changed, this, &CriteriaPanel::UpDown_jokChange);
    connect(UpDown_let1, &UpDown::changed, this, &CriteriaPanel::UpDown_let1Change);
    connect(UpDown_let2, &UpDown::changed, this, &CriteriaPanel::UpDown_let2Change);
    connect(UpDown_seq, &UpDown::changed, this, &CriteriaPanel::UpDown_seqChange);
    connect(UpDown_long, &UpDown::changed, this, &CriteriaPanel::UpDown_longChange);

    const std::pair<RadioBox *, void (CriteriaPanel::*)()> radios[] = {
        {RadioButton4, &CriteriaPanel::RadioButton4Click},   {RadioButton1, &CriteriaPanel::RadioButton1Click},
        {RadioButton5, &CriteriaPanel::RadioButton5Click},   {RadioButton6, &CriteriaPanel::RadioButton6Click},
        {RadioButton10, &CriteriaPanel::RadioButton10Click}, {RadioButton7, &CriteriaPanel::RadioButton7Click},
        {RadioButton8, &CriteriaPanel::RadioButton8Click},   {RadioButton9, &CriteriaPanel::RadioButton9Click},
        {RadioButton11, &CriteriaPanel::RadioButton11Click}, {RadioButton12, &CriteriaPanel::RadioButton12Click},
        {RadioButton2, &CriteriaPanel::RadioButton2Click},   {RadioButton3, &CriteriaPanel::RadioButton3Click},
        {RadioButton13, &CriteriaPanel::RadioButton13Click},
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
    connect(Button3, &QPushButton::clicked, this, &CriteriaPanel::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &CriteriaPanel::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &CriteriaPanel::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &CriteriaPanel::Button8Click);
    connect(Button5, &QPushButton::clicked, this, &CriteriaPanel::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &CriteriaPanel::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &CriteriaPanel::searchRequested);
    connect(BitBtn1, &QPushButton::clicked, this, &CriteriaPanel::BitBtn1Click);
    // Every change of a criterion is told, whatever made it.
    for (QLineEdit *e : {static_cast<QLineEdit *>(Edit2), Edit3, static_cast<QLineEdit *>(Edit4),
                         static_cast<QLineEdit *>(Edit5), static_cast<QLineEdit *>(Edit6),
                         static_cast<QLineEdit *>(Edit7), static_cast<QLineEdit *>(Edit8),
                         static_cast<QLineEdit *>(Edit10), static_cast<QLineEdit *>(Edit1)})
        connect(e, &QLineEdit::textChanged, this, &CriteriaPanel::queryChanged);
    for (const auto &[box, handler] : radios)
        connect(box, &QAbstractButton::toggled, this, &CriteriaPanel::queryChanged);
    // The support rule unchecked (another rule, the length field) gives the
    // groups it greyed out back, and their summary rows.
    connect(RadioButton13, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            return;
        applyGroupLocks();
        Edit4Change();
        Edit6Change();
        Edit8Change();
    });
}

void CriteriaPanel::checkRadio(RadioBox *box)
{
    if (!box->isChecked())
        box->setChecked(true); // toggled() unchecks the others and runs the handler
}

void CriteriaPanel::Edit9KeyPress(LetterEdit *sender, QChar &key)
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

bool CriteriaPanel::Edit9KeyDown(LetterEdit *sender, int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_V || !(modifiers & Qt::ControlModifier))
        return false;
    sender->pasteLetters();
    return true;
}

// Neither Longest, All nor Support: the Exact length mode. Unchecking runs
// no handler.
void CriteriaPanel::selectExactLength()
{
    RadioButton2->setChecked(false);
    RadioButton3->setChecked(false);
    RadioButton13->setChecked(false);
}

void CriteriaPanel::Edit1Enter()
{
    setCell(StringGrid1, 4, 1, texts::summaryExact(m_language, Edit1->text()));
    selectExactLength();
}

void CriteriaPanel::UpDown_jokChange() { setText(Edit3, QString::number(UpDown_jok->position())); }
void CriteriaPanel::UpDown_let1Change() { setText(Edit5, QString::number(UpDown_let1->position())); }
void CriteriaPanel::UpDown_let2Change() { setText(Edit7, QString::number(UpDown_let2->position())); }
void CriteriaPanel::UpDown_seqChange() { setText(Edit10, QString::number(UpDown_seq->position())); }

void CriteriaPanel::UpDown_longChange()
{
    setText(Edit1, QString::number(UpDown_long->position()));
    selectExactLength();
}

void CriteriaPanel::RadioButton4Click() { showPosition({Edit5, UpDown_let1, Lbl_pos1}, false); Edit4Change(); }
void CriteriaPanel::RadioButton1Click() { showPosition({Edit5, UpDown_let1, Lbl_pos1}, true); Edit4Change(); }
void CriteriaPanel::RadioButton5Click() { showPosition({Edit5, UpDown_let1, Lbl_pos1}, true); Edit4Change(); }
void CriteriaPanel::RadioButton6Click() { showPosition({Edit7, UpDown_let2, Lbl_pos2}, false); Edit6Change(); }
void CriteriaPanel::RadioButton10Click() { showPosition({Edit7, UpDown_let2, Lbl_pos2}, true); Edit6Change(); }
void CriteriaPanel::RadioButton7Click() { showPosition({Edit7, UpDown_let2, Lbl_pos2}, true); Edit6Change(); }
void CriteriaPanel::RadioButton8Click() { sequenceRuleChanged(); showPosition({Edit10, UpDown_seq, Lbl_posseq}, false); Edit8Change(); }
void CriteriaPanel::RadioButton9Click() { sequenceRuleChanged(); showPosition({Edit10, UpDown_seq, Lbl_posseq}, true); Edit8Change(); }
void CriteriaPanel::RadioButton11Click() { sequenceRuleChanged(); showPosition({Edit10, UpDown_seq, Lbl_posseq}, true); Edit8Change(); }
void CriteriaPanel::RadioButton12Click() { sequenceRuleChanged(); showPosition({Edit10, UpDown_seq, Lbl_posseq}, false); Edit8Change(); }

bool CriteriaPanel::patternRule() const { return RadioButton12->isChecked(); }

void CriteriaPanel::sequenceRuleChanged()
{
    // Edit8 changes its use first, so that the summary rows written below
    // read the text of the rule now checked.
    Edit8->usePattern(patternRule());
    showSequenceRuleTexts();
    // The letter groups go with the sequence group, greyed out with it
    // during a run or under the first-run panel.
    applyGroupLocks();
    Edit4Change();
    Edit6Change();
}

void CriteriaPanel::showSequenceRuleTexts()
{
    const std::string_view language = m_language;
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

void CriteriaPanel::applyGroupLocks()
{
    for (QGroupBox *g : {GroupBox3, GroupBox5, GroupBox6})
        g->setEnabled(m_groupsEnabled);
    GroupBox4->setEnabled(m_groupsEnabled && !supportRule());
    GroupBox1->setEnabled(m_groupsEnabled && !patternRule() && !supportRule());
    GroupBox2->setEnabled(m_groupsEnabled && !patternRule() && !supportRule());
}

bool CriteriaPanel::supportRule() const { return RadioButton13->isChecked(); }

void CriteriaPanel::RadioButton2Click() { setCell(StringGrid1, 4, 1, texts::summaryLongest(m_language)); }
void CriteriaPanel::RadioButton3Click() { setCell(StringGrid1, 4, 1, texts::summaryAll(m_language)); }

// The rack alone counts: the letters and the sequence (or pattern) are
// greyed out, their rows empty, their fields keeping their texts.
void CriteriaPanel::RadioButton13Click()
{
    setCell(StringGrid1, 4, 1, texts::summarySupport(m_language));
    applyGroupLocks();
    Edit4Change();
    Edit6Change();
    Edit8Change();
}

void CriteriaPanel::Button3Click()
{
    Edit2->clear();
    Edit2->setFocus();
    UpDown_jok->setPosition(0);
    setText(Edit3, QStringLiteral("0"));
}

void CriteriaPanel::Button6Click()
{
    Edit4->clear();
    setText(Edit5, QStringLiteral("1"));
    checkRadio(RadioButton4);
    Edit4->setFocus();
    UpDown_let1->setPosition(1);
    setText(Edit5, QStringLiteral("1"));
}

void CriteriaPanel::Button7Click()
{
    Edit6->clear();
    setText(Edit7, QStringLiteral("1"));
    checkRadio(RadioButton6);
    Edit6->setFocus();
    UpDown_let2->setPosition(1);
    setText(Edit7, QStringLiteral("1"));
}

void CriteriaPanel::Button8Click()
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

void CriteriaPanel::Edit2Change()
{
    setCell(StringGrid1, 0, 1, texts::pick(m_language, QStringLiteral("   ") + Edit2->text(), QStringLiteral("   ") + Edit2->text()));
    Edit3Change();
}

void CriteriaPanel::Edit3Change()
{
    setCell(StringGrid1, 0, 1, texts::summaryRack(m_language, Edit2->text(), Edit3->text()));
}


// While the pattern rule is checked the letters count for nothing: their
// rows are empty, their fields keep their texts.
void CriteriaPanel::Edit4Change()
{
    setCell(StringGrid1, 1, 1, texts::summaryLetter(m_language, patternRule() || supportRule() ? QString() : Edit4->text(),
                                                    positionMode(RadioButton1, RadioButton5), Edit5->text()));
}
void CriteriaPanel::Edit5Change() { Edit4Change(); }

void CriteriaPanel::Edit6Change()
{
    setCell(StringGrid1, 2, 1, texts::summaryLetter(m_language, patternRule() || supportRule() ? QString() : Edit6->text(),
                                                    positionMode(RadioButton10, RadioButton7), Edit7->text()));
}
void CriteriaPanel::Edit7Change() { Edit6Change(); }

void CriteriaPanel::Edit8Change()
{
    if (patternRule() || supportRule()) {
        setCell(StringGrid1, 3, 1, texts::summaryPattern(m_language, supportRule() ? QString() : Edit8->text()));
        return;
    }
    setCell(StringGrid1, 3, 1, texts::summaryLetter(m_language, Edit8->text(),
                                                    positionMode(RadioButton9, RadioButton11), Edit10->text()));
}
void CriteriaPanel::Edit10Change() { Edit8Change(); }

void CriteriaPanel::Edit1Change() { setCell(StringGrid1, 4, 1, texts::summaryExact(m_language, Edit1->text())); }

void CriteriaPanel::writeSummaryValues()
{
    Edit3Change();
    Edit4Change();
    Edit6Change();
    Edit8Change();
    if (RadioButton2->isChecked())
        RadioButton2Click();
    else if (RadioButton3->isChecked())
        RadioButton3Click();
    else if (RadioButton13->isChecked())
        RadioButton13Click();
    else
        Edit1Change();
}

SearchQuery CriteriaPanel::readQuery() const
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
    q.lengthMode = RadioButton2->isChecked()    ? LengthMode::Longest
                   : RadioButton3->isChecked()  ? LengthMode::All
                   : RadioButton13->isChecked() ? LengthMode::Support
                                                : LengthMode::Exact;
    if (supportRule()) {
        // The rack and the jokers alone: the letters, the sequence and the
        // pattern (their fields keep their texts) count for nothing.
        q.letter1.clear();
        q.letter2.clear();
        q.sequence.clear();
        q.pattern.clear();
        return q;
    }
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

// The panel's state as the window shows it.

SearchDecision CriteriaPanel::startDecision() const
{
    return searchStart(patternRule() && !supportRule(), Edit2->text(), UpDown_jok->position(), Edit8->text());
}

QString CriteriaPanel::patternText() const { return Edit8->text(); }

void CriteriaPanel::setLanguage(std::string_view language)
{
    m_language = std::string(language);
    Label6->clear();
    m_verdictAccepted.reset();
    for (int row = 0; row < 5; ++row)
        setCell(StringGrid1, row, 0, summaryLabel(m_language, row, patternRule()));
    showSequenceRuleTexts(); // Edit8 may hold a pattern rather than a sequence
    // The summary states the criteria in force, whatever language it was
    // written in.
    writeSummaryValues();
    showSearchRunning(m_running);
}

void CriteriaPanel::setVerdictColours(const QColor &accepted, const QColor &refused)
{
    m_skinAccepted = accepted;
    m_skinRefused = refused;
    colourVerdict();
}

void CriteriaPanel::nameForScreenReaders(std::string_view language)
{
    // A field has no caption of its own: it goes by the label beside it.
    const std::pair<QWidget *, QLabel *> fields[] = {
        {Edit2, Lbl_lettres}, {Edit3, Lbl_jok},     {Edit4, Lbl_let1}, {Edit5, Lbl_pos1},
        {Edit6, Lbl_let2},    {Edit7, Lbl_pos2},    {Edit8, Lbl_seq},  {Edit10, Lbl_posseq},
        {Edit1, Lbl_long},    {Edit9, Lbl_verif},
    };
    for (const auto &[field, label] : fields)
        field->setAccessibleName(accessibleCaption(label->text()));
    const std::pair<UpDown *, int> arrows[] = {
        {UpDown_jok, 0}, {UpDown_let1, 1}, {UpDown_let2, 2}, {UpDown_seq, 3}, {UpDown_long, 4},
    };
    for (const auto &[updown, field] : arrows) {
        updown->setArrowNames(texts::arrowName(language, field, true), texts::arrowName(language, field, false));
        // The arrows' frame would go by the group's caption, blanks
        // included: it goes by its field's name.
        if (const QWidget *buddy = updown->buddy())
            updown->setAccessibleName(buddy->accessibleName());
    }
    StringGrid1->setAccessibleName(texts::summaryName(language));
}

void CriteriaPanel::setTabOrderByEye()
{
    // Down the column group by group, each group left to right, then the
    // search button and the word check.
    QWidget *const order[] = {
        Edit2,  Edit3,         Button3,      Edit4,         RadioButton4, RadioButton1, RadioButton5,
        Edit5,  Button6,       Edit6,        RadioButton6,  RadioButton10, RadioButton7, Edit7,
        Button7, Edit8,        RadioButton8, RadioButton9,  RadioButton11, RadioButton12, Edit10, Button8,
        Edit1,  RadioButton2,  RadioButton3, RadioButton13, Button2,      Edit9,        Button1,      Button5,
        BitBtn1,
    };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void CriteriaPanel::showSearchRunning(bool running)
{
    m_running = running;
    const QString caption = running ? texts::searchButtonStop(m_language) : texts::searchButtonStart(m_language);
    if (!caption.isNull())
        Button2->setText(caption);
    const QString hint = running ? texts::searchButtonStopHint(m_language) : texts::searchButtonStartHint(m_language);
    if (!hint.isNull())
        Button2->setToolTip(hint);
}

void CriteriaPanel::setGroupsEnabled(bool enabled)
{
    m_groupsEnabled = enabled;
    applyGroupLocks();
}

void CriteriaPanel::showWordSearch(WordSearch search, const QString &word)
{
    const WordSearchCriteria c = wordSearchCriteria(search, word);
    // Every group as its clear button leaves it, then what the search sets.
    Button3Click();
    Button6Click();
    Button7Click();
    Button8Click();
    Edit2->setText(c.rack);
    if (!c.pattern.isEmpty()) {
        checkRadio(RadioButton12);
        Edit8->setText(c.pattern);
    }
    UpDown_long->setPosition(std::clamp(c.length, 2, 15)); // the exact length, as its arrows set it
    setText(Edit1, QString::number(UpDown_long->position()));
    Edit1Change();
    selectExactLength();
    switch (c.lengthMode) {
    case LengthMode::Longest:
        checkRadio(RadioButton2);
        break;
    case LengthMode::All:
        checkRadio(RadioButton3);
        break;
    case LengthMode::Support:
        checkRadio(RadioButton13);
        break;
    case LengthMode::Exact:
        break;
    }
}

void CriteriaPanel::setSearchButtonEnabled(bool enabled) { Button2->setEnabled(enabled); }
void CriteriaPanel::focusSearchButton() { Button2->setFocus(); }
void CriteriaPanel::focusRack() { Edit2->setFocus(); }
void CriteriaPanel::focusPattern() { Edit8->setFocus(); }

void CriteriaPanel::BitBtn1Click() { emit definitionRequested(Edit9->text()); }

// The word check: is one typed word in the current dictionary?

void CriteriaPanel::Button1Click()
{
    const QString word = Edit9->text().toUpper();
    if (word.size() < 2 || word.size() > 15)
        return;
    bool accepted = false;
    try {
        accepted = checkWord(*wordLists, dictionaryCode ? dictionaryCode() : std::string(kOds), queryLetters(word));
    } catch (const WordListError &error) {
        emit listError(error);
        return;
    }
    const QString text = texts::verdict(m_language, word, accepted);
    if (!text.isNull())
        Label6->setText(text);
    Label6->adjustSize();
    m_verdictAccepted = accepted;
    colourVerdict();
    BitBtn1->setEnabled(accepted);
    if (!accepted)
        Edit9->setFocus();
}

void CriteriaPanel::colourVerdict()
{
    if (!m_verdictAccepted)
        return;
    // The label is drawn on its group's background, which the skin's sheet
    // gives the group and the group hands down to the label.
    const QColor background = Label6->palette().color(Label6->backgroundRole());
    const QColor colour = *m_verdictAccepted ? readableVerdictColour(true, m_skinAccepted, background)
                                             : readableVerdictColour(false, m_skinRefused, background);
    // Set on the label itself, so that a skin applied later (an
    // application-wide style sheet) keeps it.
    Label6->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

void CriteriaPanel::Button5Click()
{
    m_verdictAccepted.reset();
    Edit9->clear();
    Edit9->setFocus();
    Label6->clear();
    BitBtn1->setEnabled(false);
}

void CriteriaPanel::Edit9Change()
{
    BitBtn1->setEnabled(false);
}

// The steps of the re-flow that place the column, each group from the
// measures of the skin in force and the group above it. In the Compacte
// layout the groups' tops are the tab strip's, so only their insides move.

// 0-1. Every control takes the height the skin gives it; the up-downs the
// height of their edits.
void CriteriaPanel::fitControlHeights()
{
    for (QWidget *c : std::initializer_list<QWidget *>{
             Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit10, Edit1, Edit9, Button3,
             Button6, Button7, Button8, Button2, Button1, Button5, BitBtn1, RadioButton4,
             RadioButton1, RadioButton5, RadioButton6, RadioButton10, RadioButton7, RadioButton8,
             RadioButton9, RadioButton11, RadioButton12, RadioButton2, RadioButton3, RadioButton13, Lbl_lettres, Lbl_jok, Lbl_let1,
             Lbl_pos1, Lbl_let2, Lbl_pos2, Lbl_seq, Lbl_posseq, Lbl_long, Lbl_verif, Lbl_rep,
             Label6})
        fitHeight(c);
    setHeight(UpDown_jok, Edit2->height());
    for (UpDown *u : {UpDown_let1, UpDown_let2, UpDown_seq, UpDown_long})
        setHeight(u, Edit5->height());
}

// 2. Rack.
void CriteriaPanel::placeRack(bool compact, int top)
{
    if (!compact)
        setTop(GroupBox3, top);
    setTop(Button3, captionBottom(GroupBox3) + 10);
    setHeight(GroupBox3, bottomOf(Button3) + 10);
    centreOn(Edit2, Button3);
    takeTopOf(Edit3, Edit2);
    takeTopOf(UpDown_jok, Edit2);
    centreOn(Lbl_lettres, Button3);
    takeTopOf(Lbl_jok, Lbl_lettres);
}

// 3-4. First letter, and the second level with it. Radio boxes stand one
// below the other, at least a box's height apart.
void CriteriaPanel::placeLetters(bool compact, int radioStep)
{
    if (!compact)
        setTop(GroupBox1, bottomOf(GroupBox3) + 6);
    setTop(Edit4, captionBottom(GroupBox1) + 10);
    setTop(RadioButton4, Edit4->y() - 1);
    setTop(RadioButton1, RadioButton4->y() + radioStep);
    setTop(RadioButton5, RadioButton1->y() + radioStep);
    setTop(Edit5, bottomOf(RadioButton5) - Edit5->height() - 1);
    centreOn(Lbl_let1, Edit4);
    centreOn(Lbl_pos1, Edit5);
    takeTopOf(UpDown_let1, Edit5);
    setTop(Button6, bottomOf(Edit5) + 10);
    setHeight(GroupBox1, bottomOf(Button6) + 10);

    takeTopOf(GroupBox2, GroupBox1);
    const std::pair<QWidget *, QWidget *> twins[] = {
        {Edit6, Edit4},
        {Lbl_let2, Lbl_let1},
        {RadioButton6, RadioButton4},
        {RadioButton10, RadioButton1},
        {RadioButton7, RadioButton5},
        {Edit7, Edit5},
        {Lbl_pos2, Lbl_pos1},
        {UpDown_let2, UpDown_let1},
        {Button7, Button6},
    };
    for (const auto &[second, first] : twins)
        takeTopOf(second, first);
    setHeight(GroupBox2, GroupBox1->height());
}

// 5. Sequence.
void CriteriaPanel::placeSequence(bool compact, int radioStep)
{
    if (!compact)
        setTop(GroupBox4, bottomOf(GroupBox1) + 6);
    setTop(Edit8, captionBottom(GroupBox4) + 10);
    centreOn(Lbl_seq, Edit8);
    setTop(Button8, bottomOf(Edit8) + 6);
    centreOn(Edit10, Button8);
    takeTopOf(UpDown_seq, Edit10);
    centreOn(Lbl_posseq, Edit10);
    setTop(RadioButton8, Edit8->y() - 1);
    setTop(RadioButton9, RadioButton8->y() + radioStep);
    setTop(RadioButton11, RadioButton9->y() + radioStep);
    setTop(RadioButton12, RadioButton11->y() + radioStep);
    setHeight(GroupBox4, std::max(bottomOf(Button8), bottomOf(RadioButton12)) + 10);
}

// 6. Length.
// The support rule stands on a row of its own under the other two.
void CriteriaPanel::placeLength(bool compact, int radioStep)
{
    if (!compact)
        setTop(GroupBox5, bottomOf(GroupBox4) + 6);
    setTop(Edit1, captionBottom(GroupBox5) + 10);
    takeTopOf(UpDown_long, Edit1);
    centreOn(Lbl_long, Edit1);
    centreOn(RadioButton2, Edit1);
    takeTopOf(RadioButton3, RadioButton2);
    setTop(RadioButton13, RadioButton2->y() + radioStep);
    setHeight(GroupBox5, std::max(bottomOf(Edit1), bottomOf(RadioButton13)) + 10);
}

// 7-8. Search button, and the word check under it.
void CriteriaPanel::placeSearchAndCheck(bool compact)
{
    if (!compact) {
        setTop(Button2, bottomOf(GroupBox5) + 6);
        setTop(GroupBox6, bottomOf(Button2) + 6);
    }
    setTop(Button1, captionBottom(GroupBox6) + 10);
    takeTopOf(Button5, Button1);
    centreOn(Edit9, Button1);
    centreOn(Lbl_verif, Button1);
    setTop(BitBtn1, bottomOf(Button1) + 6);
    centreOn(Lbl_rep, BitBtn1);
    takeTopOf(Label6, Lbl_rep);
    setHeight(GroupBox6, bottomOf(BitBtn1) + 10);
}


void CriteriaPanel::reflow(bool compact, int top)
{
    fitControlHeights();
    const int radioStep = std::max(17, RadioButton4->height());
    placeRack(compact, top);
    placeLetters(compact, radioStep);
    placeSequence(compact, radioStep);
    placeLength(compact, radioStep);
    placeSearchAndCheck(compact);
}

QRect CriteriaPanel::columnRect() const
{
    return QRect(GroupBox3->pos(), QPoint(GroupBox3->x() + GroupBox3->width() - 1, bottomOf(GroupBox6) - 1));
}

int CriteriaPanel::columnHeight() const
{
    return GroupBox1->height() + GroupBox3->height() + GroupBox4->height() + GroupBox5->height() +
           GroupBox6->height() + Button2->height();
}

void CriteriaPanel::placeInColumn()
{
    // The lefts are the design's in every layout; the re-flow sets the tops.
    for (QGroupBox *g : {GroupBox1, GroupBox2, GroupBox3, GroupBox4, GroupBox5, GroupBox6}) {
        g->setParent(this);
        g->show();
    }
    hideSummary();
    setLeft(Button2, 131);
    Button2->show();
    Button2->raise();
}

void CriteriaPanel::placeOnPages(QWidget *rack, QWidget *letters, QWidget *sequence, QWidget *length,
                                 QWidget *check)
{
    const std::pair<QWidget *, QGroupBox *> places[] = {
        {rack, GroupBox3}, {letters, GroupBox1}, {sequence, GroupBox4}, {length, GroupBox5}, {check, GroupBox6},
    };
    for (const auto &[page, group] : places) {
        group->setParent(page);
        group->move(6, 6);
        group->show();
    }
    // The second letter stands beside the first.
    GroupBox2->setParent(letters);
    GroupBox2->move(210, 6);
    GroupBox2->show();
}

const QWidget *CriteriaPanel::pageGroup(int page) const
{
    const QWidget *const groups[] = {GroupBox3, GroupBox1, GroupBox4, GroupBox5, GroupBox6};
    return groups[std::clamp(page, 0, 4)];
}

void CriteriaPanel::setFooterShown(bool shown)
{
    Button2->setVisible(shown);
    if (shown)
        StringGrid1->show();
    else
        hideSummary();
}

void CriteriaPanel::placeFooter(int top, int centreX)
{
    setTop(Button2, top);
    setLeft(Button2, centreX - Button2->width() / 2);
    Button2->raise();
    const int rowHeight = StringGrid1->rowHeight(0);
    // Five rows and the grid's frame: the summary never scrolls.
    StringGrid1->setGeometry(9, bottomOf(Button2) + 8, 402, 5 * rowHeight + 2 * StringGrid1->frameWidth());
    StringGrid1->setColumnWidth(0, 200);
    StringGrid1->setColumnWidth(1, 200);
}

void CriteriaPanel::placeFooterAbove(int bottom)
{
    setTop(StringGrid1, bottom - StringGrid1->height() - 6);
    setTop(Button2, StringGrid1->y() - Button2->height() - 8);
}

int CriteriaPanel::footerHeight() const { return Button2->height() + StringGrid1->height(); }

#include "moc_criteria_panel.cpp"
