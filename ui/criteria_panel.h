#pragma once

// The criteria panel: the rack, the two single letters, the sequence (or
// word pattern), the length, the search button, the word check and the
// summary of the criteria.

#include "criteria_rules.h"
#include "search_query.h"
#include "word_list.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class LetterEdit;
class NumberEdit;
class RadioBox;
class UpDown;

// The panel lies under everything else in the window's client area and has
// its size; its groups keep window coordinates. In the Compacte layout the
// window moves the groups onto its tab pages (placeOnPages), the search
// button and the summary staying in the panel.
class CriteriaPanel : public QWidget {
    Q_OBJECT
public:
    explicit CriteriaPanel(QWidget *parent);

    // The search the panel states.
    lettrino::SearchQuery readQuery() const;
    // What a click on the search button leads to, before any run.
    SearchDecision startDecision() const;
    // The text of the pattern field, as the player typed it.
    QString patternText() const;
    // Is the sequence group's pattern rule checked?
    bool patternRule() const;
    // Is the length group's support rule (bingos and support letters)
    // checked? The letter and sequence groups then count for nothing.
    bool supportRule() const;
    // The criteria of a search from a result word, set as a player would
    // set them (wordSearchCriteria); the search is not started.
    void showWordSearch(WordSearch search, const QString &word);

    // The word-list set in force, which the word check asks, and where its
    // lists are read.
    std::function<std::string()> dictionaryCode;
    const lettrino::WordListSource *wordLists = nullptr;

    // The language of the summary, the verdict and the search button.
    void setLanguage(std::string_view language);
    // The verdict colours the skin in force gives (invalid for none).
    void setVerdictColours(const QColor &accepted, const QColor &refused);
    // Names for screen readers of the fields (their labels), the arrows and
    // the summary, once the captions of `language` are in place.
    void nameForScreenReaders(std::string_view language);
    // The first and last control of the panel's tab order.
    void setTabOrderByEye();

    // The search button as it starts a search, or stops the one running.
    void showSearchRunning(bool running);
    // The groups greyed out (a run, the first-run panel) or back in. The
    // two letter groups stay grey while the pattern rule is checked, and
    // they and the sequence group while the support rule is.
    void setGroupsEnabled(bool enabled);
    void setSearchButtonEnabled(bool enabled);
    void focusSearchButton();
    void focusRack();
    void focusPattern();

    // The re-flow of the groups from the measures of the skin in force:
    // in the column from `top` down, or only their insides (Compacte).
    void reflow(bool compact, int top);
    // The column of groups, in the panel's (the client area's) coordinates,
    // and the height its groups and the search button take.
    QRect columnRect() const;
    int columnHeight() const;
    // Standard and Verticale: the groups in one column in the panel.
    void placeInColumn();
    // Compacte: each group on its page (the second letter beside the first).
    void placeOnPages(QWidget *rack, QWidget *letters, QWidget *sequence, QWidget *length, QWidget *check);
    // The group shown on page `page` of the Compacte strip (0 to 4).
    const QWidget *pageGroup(int page) const;
    // Compacte: the search button with the summary under it, shown or not;
    // placed from `top` down, the button centred on `centreX`; placed to end
    // at `bottom`; the height they take.
    void setFooterShown(bool shown);
    void placeFooter(int top, int centreX);
    void placeFooterAbove(int bottom);
    int footerHeight() const;

signals:
    // A criterion changed (a field, a rule, a clear button).
    void queryChanged();
    // The search button was pressed.
    void searchRequested();
    // The definition of the word checked is asked for.
    void definitionRequested(const QString &word);
    // A word list could not be read for the word check.
    void listError(const lettrino::WordListError &error);

private:
    void buildGroups();
    void buildSummary();
    void hideSummary();
    void connectCriteria();

    // The re-flow's steps, down the column.
    void fitControlHeights();
    void placeRack(bool compact, int top);
    void placeLetters(bool compact, int radioStep);
    void placeSequence(bool compact, int radioStep);
    void placeLength(bool compact, int radioStep);
    void placeSearchAndCheck(bool compact);

    // Handlers, by control and event.
    void Edit9KeyPress(LetterEdit *sender, QChar &key);
    bool Edit9KeyDown(LetterEdit *sender, int key, Qt::KeyboardModifiers modifiers);
    void Edit1Enter();
    void selectExactLength();
    void UpDown_jokChange();
    void UpDown_let1Change();
    void UpDown_let2Change();
    void UpDown_seqChange();
    void UpDown_longChange();
    void RadioButton4Click();
    void RadioButton1Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton10Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void RadioButton11Click();
    void RadioButton12Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton13Click();
    void Button3Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();
    void Edit6Change();
    void Edit7Change();
    void Edit8Change();
    void Edit10Change();
    void Edit1Change();
    // Word check.
    void Button1Click();
    void Button5Click();
    void Edit9Change();
    void BitBtn1Click();
    // The verdict shown in the colour of its outcome, as the skin in force
    // gives it or, when it gives none, as its background wants it.
    void colourVerdict();

    // Edit8's use, texts and summary, and the letter groups, after a rule
    // of the sequence group was checked.
    void sequenceRuleChanged();
    // The texts that say what Edit8 holds (its label, hint and name, the
    // summary's label), in the language in force.
    void showSequenceRuleTexts();
    // Greys out the groups that the rules in force make count for nothing,
    // all of them while the groups are locked (setGroupsEnabled).
    void applyGroupLocks();
    // Checks a radio box as a click would: the others of its group box are
    // unchecked and its handler runs.
    void checkRadio(RadioBox *box);
    // Every value cell of the summary (rows 0 to 4) from the criteria in
    // force, in the language in force.
    void writeSummaryValues();

    // The controls, by their design names (each one's objectName too).
    QGroupBox *GroupBox3, *GroupBox1, *GroupBox2, *GroupBox4, *GroupBox5, *GroupBox6;
    QLabel *Lbl_lettres, *Lbl_jok;
    LetterEdit *Edit2;
    QLineEdit *Edit3;
    UpDown *UpDown_jok;
    QPushButton *Button3;
    QLabel *Lbl_let1, *Lbl_pos1;
    LetterEdit *Edit4;
    NumberEdit *Edit5;
    UpDown *UpDown_let1;
    QPushButton *Button6;
    RadioBox *RadioButton4, *RadioButton1, *RadioButton5;
    QLabel *Lbl_let2, *Lbl_pos2;
    LetterEdit *Edit6;
    NumberEdit *Edit7;
    UpDown *UpDown_let2;
    QPushButton *Button7;
    RadioBox *RadioButton6, *RadioButton10, *RadioButton7;
    QLabel *Lbl_seq, *Lbl_posseq;
    LetterEdit *Edit8;
    NumberEdit *Edit10;
    UpDown *UpDown_seq;
    QPushButton *Button8;
    // The sequence's place (anywhere, from the start, from the end), or the
    // word pattern that Edit8 then holds instead (RadioButton12).
    RadioBox *RadioButton8, *RadioButton9, *RadioButton11, *RadioButton12;
    QLabel *Lbl_long;
    NumberEdit *Edit1;
    UpDown *UpDown_long;
    // Longest words, all words, or the bingos and support letters (a row of
    // its own); none checked: the exact length of Edit1.
    RadioBox *RadioButton2, *RadioButton3, *RadioButton13;
    QPushButton *Button2;
    QLabel *Lbl_verif, *Lbl_rep, *Label6;
    LetterEdit *Edit9;
    QPushButton *Button1, *Button5, *BitBtn1;
    QTableWidget *StringGrid1;

    std::string m_language;
    bool m_running = false;
    bool m_groupsEnabled = true; // setGroupsEnabled
    // The colours the skin in force gives the verdicts; invalid for none.
    QColor m_skinAccepted, m_skinRefused;
    std::optional<bool> m_verdictAccepted; // the verdict shown, if any
};
