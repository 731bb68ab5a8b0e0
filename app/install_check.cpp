#include "install_check.h"

#include "dictionary.h"
#include "online_dictionary.h"
#include "settings_file.h"
#include "skin_list.h"
#include "ui_texts.h"
#include "whole_file.h"
#include "word_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lettrino {

namespace {
std::vector<InstallationItem> buildItems()
{
    std::vector<InstallationItem> items = {
        {QStringLiteral("Definitions"), true},
        {QStringLiteral("Aide"), true},
        {QString::fromLatin1(kSkinsFolder), true},
    };
    // The sets in the order the check has always taken them, which is not
    // the first-run panel's. The installation's lists, whatever sets of
    // their own the player has: those are checked where they are read.
    for (const WordListSet *set : wordListSetsBy(&WordListSet::checkPlace))
        for (int length = kMinWordLength; length <= kMaxWordLength; ++length)
            items.push_back({QString::fromStdString(shippedWordListPath(set->code, length).generic_string()), false});
    items.push_back({skinFilePath(QString::fromLatin1(kSkinsFolder), QString::fromLatin1(kDefaultSkin)), false});
    return items;
}

QString withSeparator(const QString &directory)
{
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}
} // namespace

const std::vector<InstallationItem> &installationItems()
{
    static const std::vector<InstallationItem> items = buildItems();
    return items;
}

std::optional<InstallationItem> firstMissingItem(const QString &directory)
{
    const QString base = withSeparator(directory);
    for (const InstallationItem &item : installationItems()) {
        const QFileInfo info(base + item.path);
        if (!info.exists() || info.isDir() != item.directory)
            return item;
    }
    return std::nullopt;
}

bool writeTest(const QString &appDirectory)
{
    QFile file(withSeparator(appDirectory) + QLatin1String(kWriteTestFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    file.remove();
    return true;
}

AddressFileResult ensureAddressFile(const QString &appDirectory, std::string_view language)
{
    const QString path = addressFilePath(appDirectory, language);
    if (path.isNull())
        return AddressFileResult::NoLanguage;
    if (QFileInfo::exists(path))
        return AddressFileResult::Present;
    // The definition lookup writes its pages into the same folder, so it is
    // worth making here when the program's directory lacks it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written whole or not at all: on a full disk an empty file would stand
    // for an address file from then on.
    return writeWholeFile(path, builtInDictionaryAddress(language).toLocal8Bit() + "\r\n")
        ? AddressFileResult::Failed
        : AddressFileResult::Created;
}

StartupCheck checkStartup(const QString &currentDirectory, const QString &appDirectory)
{
    if (firstMissingItem(currentDirectory))
        return StartupCheck::InstallationFailed;
    if (!writeTest(appDirectory))
        return StartupCheck::WriteFailed;
    return StartupCheck::Passed;
}

std::optional<StartupMessage> startupMessage(StartupCheck check, std::string_view language)
{
    StartupMessage message;
    switch (check) {
    case StartupCheck::Passed:
        return std::nullopt;
    case StartupCheck::InstallationFailed:
        message = {texts::installErrorTitle(language), texts::installErrorText(language)};
        break;
    case StartupCheck::WriteFailed:
        message = {texts::writeErrorTitle(language), texts::writeErrorText(language)};
        break;
    }
    if (message.title.isNull())
        return std::nullopt;
    return message;
}

} // namespace lettrino
