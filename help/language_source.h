#pragma once

#include <functional>
#include <string>

// How a window outside the main one learns the interface language in force
// at the moment it shows a text: the main window hands over a function that
// reads its `UiLanguage`, so that these windows need not know the main one.
using LanguageSource = std::function<std::string()>;
