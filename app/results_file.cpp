#include "results_file.h"

#include <QSaveFile>

namespace lettrino {

std::optional<QString> writeResultsFile(const QString &path, std::string_view bytes)
{
    QSaveFile file(path);
    // No fallback to writing in place: a folder that refuses the temporary
    // file refuses the save, and the old file is left as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace lettrino
