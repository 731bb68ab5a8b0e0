// The results' options in the window's menu: blanks at zero, hooks shown,
// saving the results; and where each tab's hooks are read from.
#include "Lettrino_main.h"

#include "file_dialog.h"
#include "absent_words.h"
#include "hooks.h"
#include "list_stamp.h"
#include "message_box.h"
#include "options_file.h"
#include "result_export.h"
#include "result_model.h"
#include "results_file.h"
#include "results_panel.h"
#include "ui_texts.h"

#include <QAction>
#include <QDir>
#include <QShortcut>

#include <memory>
#include <optional>

using namespace lettrino;

void TForm1::giveHookSource(ResultModel *model, int length)
{
    // The rows of a run without hooks get theirs when something first asks
    // for them (a tab shown with its hook columns, a hook order, a save
    // with hooks): for most searches, the tab shown and no other. The list
    // one letter longer is read then. A tab painted while its run still
    // adds rows asks again at the next paint: its list is kept until the
    // run has ended, so that it is read once a search all the same.
    auto longer = std::make_shared<std::optional<WordList>>();
    model->setHookSource(m_runHooks, [this, code = m_resultsCode, length,
                                      longer](std::span<const std::string_view> words) -> std::vector<Hooks> {
        if (words.empty() || length + 1 > kMaxWordLength)
            return std::vector<Hooks>(words.size());
        try {
            if (!*longer)
                longer->emplace(WordLists.path(code, length + 1));
            std::vector<Hooks> hooks = findHooks(**longer, words);
            if (!runInProgress())
                longer->reset();
            return hooks;
        } catch (const WordListError &error) {
            // Asked from a paint or a sort as well as from a handler: the
            // message waits for the event loop.
            QMetaObject::invokeMethod(this, [this, error] { showListError(error); }, Qt::QueuedConnection);
            return std::vector<Hooks>(words.size());
        }
    });
}

void TForm1::updateSaveResultsItem()
{
    Enregistrerlesresultats1->setEnabled(searchIdle && !runInProgress() && m_results->tabCount() > 0);
    // A disabled item's shortcut is dead: its key then tells why.
    m_nothingToSaveKey->setEnabled(!Enregistrerlesresultats1->isEnabled());
}

void TForm1::Enregistrerlesresultats1Click()
{
    updateSaveResultsItem();
    if (!Enregistrerlesresultats1->isEnabled())
        return;
    const QString path = askSaveFileName(this, texts::saveDialogTitle(UiLanguage),
                                         QDir::home().filePath(texts::saveDefaultName(UiLanguage)),
                                         texts::saveDialogFilters(UiLanguage));
    if (path.isEmpty())
        return;
    const ExportFields fields{
        .hooks = m_results->hooksShown(), .support = m_results->hasSupportLetters(), .marks = m_results->marksShown()};
    const std::string bytes =
        exportResults(exportFormatFor(path.toStdString()), m_results->exportGroups(fields.hooks), fields);
    if (const auto reason = writeResultsFile(path, bytes))
        showMessage(this, texts::saveErrorTitle(UiLanguage), texts::saveErrorText(UiLanguage, path, *reason));
    else
        setStatus1([shown = QDir::toNativeSeparators(path)](std::string_view language) {
            return texts::statusResultsSaved(language, shown);
        });
}

void TForm1::saveWithNothingToSave()
{
    // Said only while idle: during a search the status bar counts its words.
    if (searchIdle && !runInProgress() && m_results->tabCount() == 0)
        setStatus1(texts::statusNothingToSave);
}

void TForm1::Jokersazeropoint1Click()
{
    m_blanksZero = Jokersazeropoint1->isChecked();
    m_results->setBlanksScoreZero(m_blanksZero);
    showCounts();
}

void TForm1::Afficherlesrallonges1Click() { m_results->setHooksShown(Afficherlesrallonges1->isChecked()); }

void TForm1::marksItemClick(QAction *item, const std::string &list)
{
    item->setChecked(true);
    if (list == m_markList)
        return;
    m_markList = list;
    applyMarks();
}

void TForm1::applyMarks()
{
    Marqueslistefournie1->setEnabled(listInForce(WordLists, DictionaryCode).own);
    if (m_markList.empty()) {
        m_results->setMarks(QString(), {});
        return;
    }
    const bool shipped = m_markList == kMarkShippedList;
    const std::string code = shipped ? DictionaryCode : m_markList;
    const QString name = shipped ? texts::shippedListName(UiLanguage)
                                 : QString::fromStdString(code == kSow ? std::string("SOWPODS") : code);
    // Each tab asks when its rows are first shown or saved; the lists of its
    // length are read then, once for all its rows.
    m_results->setMarks(name, [this, list = MarkList{code, shipped, WordLists}](int) -> ResultModel::MarkSource {
        return [this, list](std::span<const std::string_view> words) -> std::vector<std::uint8_t> {
            try {
                return absentWords(words, list);
            } catch (const WordListError &error) {
                // Asked from a paint as well as from a handler: the message
                // waits for the event loop.
                QMetaObject::invokeMethod(this, [this, error] { showListError(error); }, Qt::QueuedConnection);
                return std::vector<std::uint8_t>(words.size());
            }
        };
    });
}
