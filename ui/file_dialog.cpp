/*
 * Runs the modal open and save dialogs and returns the chosen path. Each request looks first at
 * its own hook, kept for the life of the process; a hook that is set answers with the same title,
 * path and filters, and no dialog is built. Otherwise the call blocks in exec() until the user
 * accepts or cancels.
 */
#include "file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

SaveFileNameHook &saveFileNameHook()
{
    static SaveFileNameHook h;
    return h;
}

OpenFileNameHook &openFileNameHook()
{
    static OpenFileNameHook h;
    return h;
}

// "CSV files (*.csv)" -> "csv".
QString suffixOf(const QString &filter)
{
    // The first extension in the filter wins: "Lists (*.txt *.csv)" gives txt, while "All files
    // (*)" matches nothing and gives an empty suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

} // namespace

void setSaveFileNameHook(SaveFileNameHook h)
{
    saveFileNameHook() = std::move(h);
}

QString askSaveFileName(QWidget *parent, const QString &title, const QString &suggestedPath,
                        const QString &filters)
{
    if (saveFileNameHook())
        return saveFileNameHook()(title, suggestedPath, filters);
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    // filterSelected reports only later changes, so the first filter's suffix is set by hand;
    // value(0) gives an empty string when there are no filters.
    dialog.setDefaultSuffix(suffixOf(dialog.nameFilters().value(0)));
    const QFileInfo suggested(suggestedPath);
    dialog.setDirectory(suggested.absolutePath());
    dialog.selectFile(suggested.fileName());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void setOpenFileNameHook(OpenFileNameHook h)
{
    openFileNameHook() = std::move(h);
}

QString askOpenFileName(QWidget *parent, const QString &title, const QString &startPath, const QString &filters)
{
    if (openFileNameHook())
        return openFileNameHook()(title, startPath, filters);
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    // Only the folder is used: "/lists/fr.txt" opens in /lists with nothing selected.
    if (!startPath.isEmpty())
        dialog.setDirectory(QFileInfo(startPath).absolutePath());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
