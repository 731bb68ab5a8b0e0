/*
 * Turns a main window into a struct of typed pointers to its controls. ui() reduces whatever the
 * test holds to a plain window pointer and passes it to controlsOf(), which keeps one
 * WindowControls per living window and builds it on the first request. Building looks up every
 * listed control by type and objectName and throws at the first that is missing, so a set that
 * exists is complete. The window must therefore have made all these controls before ui() is first
 * called on it.
 */
#pragma once

// The main window's controls for tests, found by their objectNames: the
// window keeps its controls to itself, and a test reaches them as a player
// would see them, by name. `ui(w).Edit2` for a window `w` (a pointer, a
// smart pointer or the window itself); each window's controls are looked up
// once.

#include "fields.h"
#include "result_model.h"
#include "widgets.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

// The pointers are borrowed: the window's object tree owns the controls. They are looked up once
// and not refreshed, so a control deleted and made anew while its window lives would leave a
// dangling pointer here.
struct WindowControls {
    // A new control needs a member below, an entry here with the same type, and the objectName the
    // window gives it, letter for letter. Members are initialized in the order of their
    // declaration, whatever the order of this list, so keep the two alike. The lookups do not
    // depend on one another; the order only decides which missing control is reported first.
    explicit WindowControls(const QMainWindow *window)
        : GroupBox3(find<QGroupBox>(window, "GroupBox3")),
          GroupBox1(find<QGroupBox>(window, "GroupBox1")),
          GroupBox2(find<QGroupBox>(window, "GroupBox2")),
          GroupBox4(find<QGroupBox>(window, "GroupBox4")),
          GroupBox5(find<QGroupBox>(window, "GroupBox5")),
          GroupBox6(find<QGroupBox>(window, "GroupBox6")),
          GroupBox7(find<QGroupBox>(window, "GroupBox7")),
          Lbl_lettres(find<QLabel>(window, "Lbl_lettres")),
          Lbl_jok(find<QLabel>(window, "Lbl_jok")),
          Lbl_let1(find<QLabel>(window, "Lbl_let1")),
          Lbl_pos1(find<QLabel>(window, "Lbl_pos1")),
          Lbl_let2(find<QLabel>(window, "Lbl_let2")),
          Lbl_pos2(find<QLabel>(window, "Lbl_pos2")),
          Lbl_seq(find<QLabel>(window, "Lbl_seq")),
          Lbl_posseq(find<QLabel>(window, "Lbl_posseq")),
          Lbl_long(find<QLabel>(window, "Lbl_long")),
          Lbl_verif(find<QLabel>(window, "Lbl_verif")),
          Lbl_rep(find<QLabel>(window, "Lbl_rep")),
          Label6(find<QLabel>(window, "Label6")),
          Edit2(find<LetterEdit>(window, "Edit2")),
          Edit4(find<LetterEdit>(window, "Edit4")),
          Edit6(find<LetterEdit>(window, "Edit6")),
          Edit8(find<LetterEdit>(window, "Edit8")),
          Edit9(find<LetterEdit>(window, "Edit9")),
          Edit3(find<QLineEdit>(window, "Edit3")),
          Edit5(find<NumberEdit>(window, "Edit5")),
          Edit7(find<NumberEdit>(window, "Edit7")),
          Edit10(find<NumberEdit>(window, "Edit10")),
          Edit1(find<NumberEdit>(window, "Edit1")),
          UpDown_jok(find<UpDown>(window, "UpDown_jok")),
          UpDown_let1(find<UpDown>(window, "UpDown_let1")),
          UpDown_let2(find<UpDown>(window, "UpDown_let2")),
          UpDown_seq(find<UpDown>(window, "UpDown_seq")),
          UpDown_long(find<UpDown>(window, "UpDown_long")),
          Button3(find<QPushButton>(window, "Button3")),
          Button6(find<QPushButton>(window, "Button6")),
          Button7(find<QPushButton>(window, "Button7")),
          Button8(find<QPushButton>(window, "Button8")),
          Button2(find<QPushButton>(window, "Button2")),
          Button1(find<QPushButton>(window, "Button1")),
          Button5(find<QPushButton>(window, "Button5")),
          BitBtn1(find<QPushButton>(window, "BitBtn1")),
          Button_langue(find<QPushButton>(window, "Button_langue")),
          RadioButton4(find<RadioBox>(window, "RadioButton4")),
          RadioButton1(find<RadioBox>(window, "RadioButton1")),
          RadioButton5(find<RadioBox>(window, "RadioButton5")),
          RadioButton6(find<RadioBox>(window, "RadioButton6")),
          RadioButton10(find<RadioBox>(window, "RadioButton10")),
          RadioButton7(find<RadioBox>(window, "RadioButton7")),
          RadioButton8(find<RadioBox>(window, "RadioButton8")),
          RadioButton9(find<RadioBox>(window, "RadioButton9")),
          RadioButton11(find<RadioBox>(window, "RadioButton11")),
          RadioButton12(find<RadioBox>(window, "RadioButton12")),
          RadioButton2(find<RadioBox>(window, "RadioButton2")),
          RadioButton3(find<RadioBox>(window, "RadioButton3")),
          RadioButton13(find<RadioBox>(window, "RadioButton13")),
          StringGrid1(find<QTableWidget>(window, "StringGrid1")),
          PageControl2(find<PageControl>(window, "PageControl2")),
          PageControl1(find<PageControl>(window, "PageControl1")),
          PageControl3(find<PageControl>(window, "PageControl3")),
          TabSheet2(find<QWidget>(window, "TabSheet2")),
          TabSheet3(find<QWidget>(window, "TabSheet3")),
          TabSheet1(find<QWidget>(window, "TabSheet1")),
          TabSheet4(find<QWidget>(window, "TabSheet4")),
          TabSheet5(find<QWidget>(window, "TabSheet5")),
          TabSheet6(find<QWidget>(window, "TabSheet6")),
          TabSheet7(find<QWidget>(window, "TabSheet7")),
          TabSheet8(find<QWidget>(window, "TabSheet8")),
          ListView(find<QTableView>(window, "ListView")),
          PopupMenu1(find<QMenu>(window, "PopupMenu1")),
          Options2(find<QMenu>(window, "Options2")),
          Langue1(find<QMenu>(window, "Langue1")),
          ApparencedeLettrino1(find<QMenu>(window, "ApparencedeLettrino1")),
          Aide1(find<QMenu>(window, "Aide1")),
          Copierlemot2(find<QAction>(window, "Copierlemot2")),
          Definitiondumot2(find<QAction>(window, "Definitiondumot2")),
          Copiertouslesmots2(find<QAction>(window, "Copiertouslesmots2")),
          Anagrammesdumot1(find<QAction>(window, "Anagrammesdumot1")),
          Lettresdappuidumot1(find<QAction>(window, "Lettresdappuidumot1")),
          Benjaminsdumot1(find<QAction>(window, "Benjaminsdumot1")),
          Rallongesdumot1(find<QAction>(window, "Rallongesdumot1")),
          English1(find<QAction>(window, "English1")),
          English2(find<QAction>(window, "English2")),
          Francais1(find<QAction>(window, "Francais1")),
          Standard1(find<QAction>(window, "Standard1")),
          Onglets1(find<QAction>(window, "Onglets1")),
          Verticale1(find<QAction>(window, "Verticale1")),
          Fentretoujoursaudessus1(find<QAction>(window, "Fentretoujoursaudessus1")),
          UtilisationdeLettrino1(find<QAction>(window, "UtilisationdeLettrino1")),
          AproposdeLettrino2(find<QAction>(window, "AproposdeLettrino2")),
          Quitter1(find<QAction>(window, "Quitter1")),
          Jokersazeropoint1(find<QAction>(window, "Jokersazeropoint1")),
          Afficherlesrallonges1(find<QAction>(window, "Afficherlesrallonges1")),
          Enregistrerlesresultats1(find<QAction>(window, "Enregistrerlesresultats1")),
          Importerunelistedemots1(find<QAction>(window, "Importerunelistedemots1")),
          Revenirlalistefournie1(find<QAction>(window, "Revenirlalistefournie1")),
          Marquerlesmotsabsentsde1(find<QMenu>(window, "Marquerlesmotsabsentsde1")),
          Marquesaucune1(find<QAction>(window, "Marquesaucune1")),
          MarquesODS1(find<QAction>(window, "MarquesODS1")),
          MarquesSOWPODS1(find<QAction>(window, "MarquesSOWPODS1")),
          MarquesTWL1(find<QAction>(window, "MarquesTWL1")),
          Marqueslistefournie1(find<QAction>(window, "Marqueslistefournie1")),
          bsSkinMainMenuBar1(find<QMenuBar>(window, "bsSkinMainMenuBar1")),
          Combo_skin(find<QComboBox>(window, "Combo_skin")),
          Lbl_theme(find<QLabel>(window, "Lbl_theme")),
          Image1(find<QLabel>(window, "Image1")),
          StatusBar1(find<QLabel>(window, "StatusBar1")),
          StatusBar2(find<QLabel>(window, "StatusBar2")),
          Panel_langue(find<QFrame>(window, "Panel_langue")),
          bsSkinGroupBox1(find<QGroupBox>(window, "bsSkinGroupBox1")),
          RadioBox1(find<QRadioButton>(window, "RadioBox1")),
          RadioBox2(find<QRadioButton>(window, "RadioBox2")),
          RadioBox3(find<QRadioButton>(window, "RadioBox3")),
          StatusBar(find<QStatusBar>(window, "StatusBar")),
          memo_def(find<QPlainTextEdit>(window, "memo_def"))
    {
    }

    // None of these is null once the constructor has returned, so tests can use them without
    // checking.
    QGroupBox *GroupBox3, *GroupBox1, *GroupBox2, *GroupBox4, *GroupBox5, *GroupBox6, *GroupBox7;
    QLabel *Lbl_lettres, *Lbl_jok, *Lbl_let1, *Lbl_pos1, *Lbl_let2, *Lbl_pos2, *Lbl_seq, *Lbl_posseq, *Lbl_long, *Lbl_verif, *Lbl_rep, *Label6;
    // The numbers in the names do not tell the type: Edit2, 4, 6, 8 and 9 are LetterEdit, Edit1,
    // 5, 7 and 10 are NumberEdit, and Edit3 is a plain QLineEdit.
    LetterEdit *Edit2, *Edit4, *Edit6, *Edit8, *Edit9;
    QLineEdit *Edit3;
    NumberEdit *Edit5, *Edit7, *Edit10, *Edit1;
    UpDown *UpDown_jok, *UpDown_let1, *UpDown_let2, *UpDown_seq, *UpDown_long;
    QPushButton *Button3, *Button6, *Button7, *Button8, *Button2, *Button1, *Button5, *BitBtn1, *Button_langue;
    // RadioBox is the class here; the members RadioBox1 to RadioBox3 further down are plain
    // QRadioButton instead.
    RadioBox *RadioButton4, *RadioButton1, *RadioButton5, *RadioButton6, *RadioButton10, *RadioButton7, *RadioButton8, *RadioButton9, *RadioButton11, *RadioButton12, *RadioButton2, *RadioButton3, *RadioButton13;
    QTableWidget *StringGrid1;
    PageControl *PageControl2, *PageControl1, *PageControl3;
    // Looked up as QWidget, which any widget is, so only the name decides and one of these may
    // change its class without breaking the lookup.
    QWidget *TabSheet2, *TabSheet3, *TabSheet1, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7, *TabSheet8;
    // A view without items of its own, unlike StringGrid1: a test reads its cells through model().
    QTableView *ListView;
    QMenu *PopupMenu1, *Options2, *Langue1, *ApparencedeLettrino1, *Aide1;
    QAction *Copierlemot2, *Definitiondumot2, *Copiertouslesmots2, *Anagrammesdumot1, *Lettresdappuidumot1, *Benjaminsdumot1, *Rallongesdumot1, *English1, *English2, *Francais1, *Standard1, *Onglets1, *Verticale1, *Fentretoujoursaudessus1, *UtilisationdeLettrino1, *AproposdeLettrino2, *Quitter1, *Jokersazeropoint1, *Afficherlesrallonges1, *Enregistrerlesresultats1, *Importerunelistedemots1, *Revenirlalistefournie1;
    // Options > Mark words missing from, and its items.
    QMenu *Marquerlesmotsabsentsde1;
    QAction *Marquesaucune1, *MarquesODS1, *MarquesSOWPODS1, *MarquesTWL1, *Marqueslistefournie1;
    QMenuBar *bsSkinMainMenuBar1;
    QComboBox *Combo_skin;
    // StatusBar1 and StatusBar2 are labels; the QStatusBar is the member StatusBar below.
    QLabel *Lbl_theme, *Image1, *StatusBar1, *StatusBar2;
    QFrame *Panel_langue;
    QGroupBox *bsSkinGroupBox1;
    QRadioButton *RadioBox1, *RadioBox2, *RadioBox3;
    QStatusBar *StatusBar;
    QPlainTextEdit *memo_def;

private:
    // The client area first: a dialog that is the window's child (the
    // About box) has controls of the same names.
    template <typename T>
    static T *find(const QMainWindow *window, const char *name)
    {
        const QString objectName = QString::fromLatin1(name);
        // findChild() searches all levels below the central widget and matches only when both the
        // name and the class T fit. Without a central widget the wider search below does all the
        // work.
        T *found = window->centralWidget() ? window->centralWidget()->findChild<T *>(objectName) : nullptr;
        // Catches what lies outside the client area, and the central widget itself, which is not
        // among its own descendants.
        if (!found)
            found = window->findChild<T *>(objectName);
        // A missing control is reported by name, for instance "the window has no control named
        // Edit2", instead of a crash at the first use of a null pointer. The exception leaves the
        // constructor, so no half-filled set is handed out.
        if (!found)
            throw std::logic_error(std::string("the window has no control named ") + name);
        return found;
    }
};

// The window must not be null, since the lookup dereferences it. The reference returned is good
// until the window is destroyed. There is no lock: like the widgets, this belongs to the GUI
// thread.
inline const WindowControls &controlsOf(const QMainWindow *window)
{
    // A shared_ptr because QHash needs values it can copy, and because the set then keeps its
    // place on the heap, and references to it stay good, when the hash grows.
    static QHash<const QObject *, std::shared_ptr<WindowControls>> known;
    auto it = known.find(window);
    if (it == known.end()) {
        // The set is built before insert() is entered, so a lookup that throws leaves neither an
        // entry nor a connection behind, and the next call starts afresh.
        it = known.insert(window, std::make_shared<WindowControls>(window));
        // Without this, a later window allocated at the same address would be given the dead
        // window's pointers. Connecting only when an entry is added makes it once per window. The
        // lambda uses the window's address only as a key, as the object is already being torn down
        // when the signal comes.
        QObject::connect(window, &QObject::destroyed, [window] { known.remove(window); });
    }
    return **it;
}

// Each form of argument ends at the same window address, so ui(w) and ui(*w) share one entry.
template <typename W>
const WindowControls &ui(const W &window)
{
    // The conditions depend on W, so the branches not taken are never instantiated and a plain
    // pointer needs no get(). A type with both get() and data(), such as QSharedPointer, takes the
    // first.
    if constexpr (std::is_pointer_v<W>)
        return controlsOf(window);
    else if constexpr (requires { window.get(); })
        return controlsOf(window.get());
    else if constexpr (requires { window.data(); })
        return controlsOf(window.data());
    else
        return controlsOf(&window);
}
