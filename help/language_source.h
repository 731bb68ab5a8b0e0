#pragma once

#include "list_stamp.h"

#include <functional>
#include <string>
#include <vector>

// How a window outside the main one learns the interface language in force
// at the moment it shows a text: the main window hands over a function that
// reads its `UiLanguage`, so that these windows need not know the main one.
using LanguageSource = std::function<std::string()>;

// The same for the word lists that answer, set by set, when the window
// names them.
using ListsSource = std::function<std::vector<lettrino::ListInForce>()>;
