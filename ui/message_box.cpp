#include "message_box.h"

#include <QMessageBox>

namespace {
MessageHook &hook()
{
    static MessageHook h;
    return h;
}
} // namespace

void setMessageHook(MessageHook h)
{
    hook() = std::move(h);
}

void showMessage(QWidget *parent, const QString &title, const QString &text)
{
    if (hook()) {
        hook()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}
