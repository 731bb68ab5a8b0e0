// The word check: is one typed word in the current dictionary?
#include "Lettrino_main.h"

#include "criteria_rules.h"
#include "fields.h"
#include "skin_file.h"
#include "ui_texts.h"
#include "word_check.h"
#include "word_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace lettrino;

void TForm1::Button1Click()
{
    const QString word = Edit9->text().toUpper();
    if (word.size() < 2 || word.size() > 15)
        return;
    bool accepted = false;
    try {
        accepted = checkWord(WordLists, DictionaryCode, queryLetters(word));
    } catch (const WordListError &error) {
        showListError(error);
        return;
    }
    const QString text = texts::verdict(UiLanguage, word, accepted);
    if (!text.isNull())
        Label6->setText(text);
    Label6->adjustSize();
    m_verdictAccepted = accepted;
    colourVerdict();
    BitBtn1->setEnabled(accepted);
    if (!accepted)
        Edit9->setFocus();
}

void TForm1::colourVerdict()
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

void TForm1::Button5Click()
{
    m_verdictAccepted.reset();
    Edit9->clear();
    Edit9->setFocus();
    Label6->clear();
    BitBtn1->setEnabled(false);
}

void TForm1::Edit9Change()
{
    BitBtn1->setEnabled(false);
}
