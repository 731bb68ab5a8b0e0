#pragma once

// The installed skins as the skin chooser lists them, and which entry a
// saved skin name selects.

#include <QString>
#include <QStringList>

#include <functional>

namespace lettrino {

inline constexpr const char *kSkinsFolder = "Skins";
inline constexpr const char *kSkinExtension = ".skn";

// Names of the entries "*.skn" of `skinsDir` (files, folders, hidden ones
// alike), less their extension, in alphabetical order: letter case is
// ignored first and only breaks ties. The extension is matched case for
// case, so that every listed name also opens as "<name>.skn". `beforeEach`
// runs before each entry is taken, so that a caller can let pending window
// events be handled while a large folder is read.
QStringList listSkinNames(const QString &skinsDir, const std::function<void()> &beforeEach = {});

// The index in `names` of the saved skin: the entry equal to it case for
// case, "Clouds" standing for an empty name; -1 when none is equal.
int savedSkinIndex(const QStringList &names, const QString &savedName);

// "<dataFolder>Skins": the installation's skins, `dataFolder` with its
// trailing '/' (ProgramFolders::data).
QString skinsFolder(const QString &dataFolder);

// "<skinsDir>/<name>.skn".
QString skinFilePath(const QString &skinsDir, const QString &name);

} // namespace lettrino
