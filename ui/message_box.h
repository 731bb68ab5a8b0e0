#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message of the window goes through here: a modal box with a title, a
// text and one OK button. Tests install a hook that receives the message
// instead, so that no modal loop ever waits for a click.
void showMessage(QWidget *parent, const QString &title, const QString &text);

using MessageHook = std::function<void(const QString &title, const QString &text)>;
void setMessageHook(MessageHook hook);

// A question with Yes and No buttons; true for Yes. Tests answer it through
// their own hook, never through a modal loop.
bool askYesNo(QWidget *parent, const QString &title, const QString &text);

using QuestionHook = std::function<bool(const QString &title, const QString &text)>;
void setQuestionHook(QuestionHook hook);
