#include "message_box.h"

#include <QMessageBox>

namespace {
MessageHook &hook()
{
    static MessageHook h;
    return h;
}
QuestionHook &questionHook()
{
    static QuestionHook h;
    return h;
}
} // namespace

void setMessageHook(MessageHook h)
{
    hook() = std::move(h);
}

void setQuestionHook(QuestionHook h)
{
    questionHook() = std::move(h);
}

bool askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    if (questionHook())
        return questionHook()(title, text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    parent && parent->isVisible() ? parent : nullptr);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void showMessage(QWidget *parent, const QString &title, const QString &text)
{
    if (hook()) {
        hook()(title, text);
        return;
    }
    // Messages break their lines with CR LF; a label wants a bare LF.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A window not shown yet (start-up) has no place on screen to centre
    // on: the box then centres on the screen.
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok,
                    parent && parent->isVisible() ? parent : nullptr);
    box.exec();
}
