#pragma once

#include "Lettrino_main.h"

// States that no control of the window can reach (a language outside the
// two, an address changed behind the window's back), for the tests that
// check how the window copes with them.
struct TForm1TestAccess {
    static void applyLanguage(TForm1 &w, const std::string &language)
    {
        w.UiLanguage = language;
        w.change_langue();
    }
    static void setDictionaryCode(TForm1 &w, const std::string &code) { w.DictionaryCode = code; }
    static bool layoutSwitched(const TForm1 &w) { return w.layoutSwitched; }
    static void setOnlineDictionaryAddress(TForm1 &w, const QString &address) { w.OnlineDictionaryAddress = address; }
    // What every effective layout switch does to the definition lookup.
    static void raiseLayoutSwitched(TForm1 &w) { w.raiseLayoutSwitched(); }
    static void setLookupTimeLimit(TForm1 &w, int milliseconds) { w.setLookupTimeLimit(milliseconds); }
    // The first-run panel over the window, or gone as its OK button leaves it.
    static void setFirstRunLock(TForm1 &w, bool locked) { w.setFirstRunLock(locked); }
};
