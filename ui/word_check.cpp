// The word check: is one typed word in the current dictionary?
#include "Lettrino_main.h"

#include "criteria_rules.h"
#include "fields.h"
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
        accepted = checkWord(DictionaryCode, queryLetters(word));
    } catch (const WordListError &error) {
        showListError(error);
        return;
    }
    const QString text = texts::verdict(UiLanguage, word, accepted);
    if (!text.isNull())
        Label6->setText(text);
    Label6->adjustSize();
    // The verdict's own colours, set on the label itself so that a skin
    // applied later (an application-wide style sheet) keeps them.
    Label6->setStyleSheet(accepted ? QStringLiteral("color: rgb(0, 128, 0);") : QStringLiteral("color: rgb(255, 0, 0);"));
    BitBtn1->setEnabled(accepted);
    if (!accepted)
        Edit9->setFocus();
}

void TForm1::Button5Click()
{
    Edit9->clear();
    Edit9->setFocus();
    Label6->clear();
    BitBtn1->setEnabled(false);
}

void TForm1::Edit9Change()
{
    BitBtn1->setEnabled(false);
}
