// Applying the interface language to the whole window.
#include "Lettrino_main.h"

#include "criteria_panel.h"
#include "results_panel.h"

#include "banner.h"
#include "import_dialog.h"
#include "fields.h"
#include "online_dictionary.h"
#include "qt_translations.h"
#include "text_catalogue.h"
#include "ui_texts.h"
#include "widgets.h"

#include "message_box.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>

#include <utility>

using namespace lettrino;

namespace {

// Writes a caption into whatever kind of control carries it.
void setCaption(QObject *control, const QString &text)
{
    if (auto *g = qobject_cast<QGroupBox *>(control)) {
        g->setTitle(text);
    } else if (auto *l = qobject_cast<QLabel *>(control)) {
        l->setText(text);
        l->adjustSize(); // labels size themselves to their text
    } else if (auto *b = qobject_cast<QAbstractButton *>(control)) {
        b->setText(text);
    } else if (auto *m = qobject_cast<QMenu *>(control)) {
        m->setTitle(text);
    } else if (auto *a = qobject_cast<QAction *>(control)) {
        a->setText(text);
    } else if (auto *page = qobject_cast<QWidget *>(control)) {
        // A tab page: its caption is the tab's text.
        for (QWidget *p = page->parentWidget(); p; p = p->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
                const int index = tabs->indexOf(page);
                if (index >= 0)
                    tabs->setTabText(index, text);
                break;
            }
        }
    }
}

void setHint(QObject *control, const QString &text)
{
    if (auto *w = qobject_cast<QWidget *>(control))
        w->setToolTip(text);
    else if (auto *a = qobject_cast<QAction *>(control))
        a->setToolTip(text);
}

} // namespace

void TForm1::applyCatalogue(std::string_view language)
{
    for (const CatalogueEntry &entry : textCatalogue()) {
        QObject *control = findChild<QObject *>(QString::fromLatin1(entry.control));
        if (!control)
            continue; // every entry names a control of this window; a missing one is skipped
        const QString text = catalogueText(entry, language);
        if (entry.property == TextProperty::Caption) {
            setCaption(control, text);
            if (auto *w = qobject_cast<QWidget *>(control))
                w->setAccessibleName(accessibleCaption(text));
        } else
            setHint(control, text);
    }
    nameControlsForScreenReaders(language);
    markMnemonics();
}

void TForm1::change_langue()
{
    if (!isUiLanguage(UiLanguage))
        return;
    applyCatalogue(UiLanguage);
    useQtTranslations(UiLanguage);
    placeSkinChooser(); // its label has a new width
    // The summary, the verdict and the search button.
    m_criteria->setLanguage(UiLanguage);
    OnlineDictionaryAddress = dictionaryAddress(UiLanguage, AppDirectory);
    // What the window shows already speaks the new language too: the
    // lists' captions, the counts and the last status text.
    m_results->setLanguage(UiLanguage);
    reapplyStatusTexts();
}

namespace {
// The set of a code (the settings admit no other codes than the table's).
const WordListSet &setOf(std::string_view code)
{
    const WordListSet *set = findWordListSet(code);
    return set ? *set : kWordListSets[0];
}
} // namespace

void TForm1::checkLanguageItem(const std::string &dictionaryCode)
{
    // The group unchecks the others.
    findChild<QAction *>(QLatin1String(setOf(dictionaryCode).menuItem))->setChecked(true);
}

void TForm1::menuStep(QAction *item, const WordListSet &set)
{
    if (!item->isChecked()) {
        // It was the checked item already: the choice in force stays as it is.
        item->setChecked(true);
        return;
    }
    UiLanguage = set.language;
    change_langue();
    bsSkinMainMenuBar1->update();
    DictionaryCode = set.code;
    nameListInForce();
}

// The player must always know which list answers: SOWPODS and TWL share a
// language, and a list of the player's stands in for the shipped one.
void TForm1::nameListInForce()
{
    const ListInForce list = listInForce(WordLists, DictionaryCode);
    Revenirlalistefournie1->setEnabled(list.own);
    // The shipped list of the set now in force, or its name in the new
    // language.
    applyMarks();
    setStatus1([list](std::string_view language) { return texts::statusListInForce(language, list); });
}

void TForm1::Revenirlalistefournie1Click()
{
    // The lists are not changed under a running search.
    if (!searchIdle || !listInForce(WordLists, DictionaryCode).own)
        return;
    const QString folder =
        QFile::decodeName(WordLists.path(DictionaryCode, kMinWordLength).parent_path().string().c_str());
    const QString code = QString::fromStdString(DictionaryCode);
    if (!askYesNo(this, texts::backToShippedTitle(UiLanguage), texts::backToShippedQuestion(UiLanguage, code, folder)))
        return;
    if (!removeOwnSet(folder)) {
        showMessage(this, texts::backToShippedTitle(UiLanguage), texts::backToShippedFailed(UiLanguage, folder));
        return;
    }
    WordLists.setSetFolder(DictionaryCode, {});
    nameListInForce();
}

void TForm1::Importerunelistedemots1Click()
{
    if (findChild<ImportDialog *>())
        return;
    ImportDialog::Setup setup;
    setup.language = UiLanguage;
    setup.set = DictionaryCode;
    setup.program = m_importProgram;
    // A shared installation is read-only: the tool beside the program finds
    // the player's own folder by itself.
    if (!Folders.shared)
        setup.dirArguments = {QStringLiteral("--dir"), Folders.data};
    setup.mayStart = [this] { return searchIdle; };
    auto *dialog = new ImportDialog(std::move(setup), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    connect(dialog, &ImportDialog::imported, this, &TForm1::readWordListsAgain);
    dialog->show();
}

// The player's sets as they are now: an import has replaced one (or made
// it, where the shipped list answered).
void TForm1::readWordListsAgain()
{
    WordLists = wordListSource(Folders, ownWordListSets(Folders.ownLists));
    nameListInForce();
}

void TForm1::Francais1Click() { menuStep(Francais1, setOf(kOds)); }
void TForm1::English1Click() { menuStep(English1, setOf(kSow)); }
void TForm1::English2Click() { menuStep(English2, setOf(kTwl)); }

void TForm1::setFirstRunLock(bool locked)
{
    m_criteria->setGroupsEnabled(!locked);
    m_criteria->setSearchButtonEnabled(!locked);
    m_results->setEnabled(!locked);
    bsSkinMainMenuBar1->setEnabled(!locked);
    Panel_langue->setVisible(locked);
    if (locked) {
        Panel_langue->raise();
        focusLanguageChoice();
    }
}

// The player starts on the checked choice: the arrows move the choice,
// Enter confirms it.
void TForm1::focusLanguageChoice()
{
    for (QRadioButton *box : {RadioBox1, RadioBox2, RadioBox3})
        if (box->isChecked())
            box->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button_langueClick()
{
    for (const WordListSet &set : kWordListSets) {
        if (!findChild<QRadioButton *>(QLatin1String(set.firstRunBox))->isChecked())
            continue;
        // Checked as the menu would check it, so that its step applies the choice.
        QAction *item = findChild<QAction *>(QLatin1String(set.menuItem));
        item->setChecked(true);
        menuStep(item, set);
        break;
    }
    setFirstRunLock(false);
}

void TForm1::buildLanguagePanel(QWidget *client)
{
    Panel_langue = new QFrame(client);
    Panel_langue->setObjectName(QStringLiteral("Panel_langue"));
    Panel_langue->setGeometry(148, 66, 400, 311);
    Panel_langue->setFrameShape(QFrame::Panel);
    Panel_langue->setFrameShadow(QFrame::Raised);
    Panel_langue->setAutoFillBackground(true);

    Image1 = new QLabel(Panel_langue);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 400, 62);
    Image1->setPixmap(bannerPixmap(QSize(400, 62)));

    bsSkinGroupBox1 = new QGroupBox(QStringLiteral(" Langue et dictionnaire - Language and dictionary"), Panel_langue);
    bsSkinGroupBox1->setObjectName(QStringLiteral("bsSkinGroupBox1"));
    bsSkinGroupBox1->setGeometry(10, 72, 380, 191);
    auto *french = new QLabel(QStringLiteral("Choisissez la langue et le dictionnaire:"), bsSkinGroupBox1);
    french->setObjectName(QStringLiteral("Label_choix_fr"));
    french->setGeometry(16, 30, 350, 16);
    auto *english = new QLabel(QStringLiteral("Choose the language and the dictionary:"), bsSkinGroupBox1);
    english->setObjectName(QStringLiteral("Label_choix_en"));
    english->setGeometry(16, 50, 350, 16);
    auto radio = [&](const char *name, const char *caption, int top) {
        auto *r = new QRadioButton(QString::fromUtf8(caption), bsSkinGroupBox1);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(24, top, 330, 20);
        return r;
    };
    // The boxes in the table's order, captioned and named by it.
    QRadioButton **boxes[] = {&RadioBox1, &RadioBox2, &RadioBox3};
    for (std::size_t i = 0; i < kWordListSets.size(); ++i)
        *boxes[i] = radio(kWordListSets[i].firstRunBox, kWordListSets[i].firstRunCaption, 86 + 30 * static_cast<int>(i));
    RadioBox1->setChecked(true);

    Button_langue = new QPushButton(QStringLiteral("OK"), Panel_langue);
    Button_langue->setAutoDefault(true);
    Button_langue->setObjectName(QStringLiteral("Button_langue"));
    Button_langue->setGeometry((400 - 60) / 2, 72 + 191 + 14, 60, 22);
    connect(Button_langue, &QPushButton::clicked, this, &TForm1::Button_langueClick);
    // OK is the panel's default button: Enter confirms from any choice.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *confirm = new QShortcut(key, Panel_langue);
        confirm->setContext(Qt::WidgetWithChildrenShortcut);
        connect(confirm, &QShortcut::activated, Button_langue, &QPushButton::click);
    }
    setTabOrder(RadioBox1, RadioBox2);
    setTabOrder(RadioBox2, RadioBox3);
    setTabOrder(RadioBox3, Button_langue);
    Panel_langue->hide();
}
