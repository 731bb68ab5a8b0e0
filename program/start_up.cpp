#include "start_up.h"

#include "Lettrino_main.h"
#include "install_check.h"
#include "message_box.h"
#include "program_folders.h"
#include "skin_file.h"


namespace lettrino {

std::optional<LoadedSettings> checkBeforeStart(const QString &appDirectory)
{
    // Everything the program only reads lies in its installation's data
    // folder, whatever folder it was started from; what it writes goes
    // where the installation says (a shared one: the user's own folders,
    // made and given the default address files at the first start).
    const ProgramFolders folders = programFolders(appDirectory);
    prepareUserFolders(folders);
    OwnWordLists own = useOwnWordLists(folders);
    LoadedSettings loaded = TForm1::readStartSettings(folders.writable);
    loaded.ownSets = std::move(own.used);
    loaded.ignoredOwnSets = std::move(own.ignored);
    const StartupCheck check = checkStartup(folders.data, folders.writable);
    if (check == StartupCheck::Passed)
        return loaded;
    if (const auto message = startupMessage(check, loaded.settings.language)) {
        // Drawn like every other box of the program, although no window
        // has loaded a skin yet.
        applySkin(builtInSkin());
        showMessage(nullptr, message->title, message->text);
    }
    return std::nullopt;
}

std::unique_ptr<TForm1> startMainWindow(const QString &appDirectory)
{
    const auto settings = checkBeforeStart(appDirectory);
    if (!settings)
        return nullptr;
    return std::make_unique<TForm1>(appDirectory, *settings);
}

} // namespace lettrino
