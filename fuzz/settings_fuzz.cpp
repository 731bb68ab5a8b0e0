// Feeds arbitrary settings files to the settings reader, and checks what
// must hold whatever the file holds.
#include "settings_file.h"

#include "dictionary.h"
#include "fuzz_check.h"

#include <cstdint>
#include <algorithm>
#include <cstring>

using namespace lettrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first four bytes choose the screen the file is read against, so
    // that the bounds move too; the rest is the file.
    if (size < 4)
        return 0;
    uint16_t dims[2];
    std::memcpy(dims, data, sizeof dims);
    const int screenWidth = dims[0], screenHeight = dims[1];
    const QByteArray content(reinterpret_cast<const char *>(data) + 4, qsizetype(size - 4));

    const auto parsed = parseSettings(content, screenWidth, screenHeight);
    if (!parsed)
        return 0;
    // What is accepted is within the screen and among the known values.
    const Settings &s = *parsed;
    check(s.layout == QLatin1String("Standard") || s.layout == QLatin1String("Compacte") ||
          s.layout == QLatin1String("Verticale"));
    check(s.left >= 0 && s.left <= screenWidth && s.top >= 0 && s.top <= screenHeight);
    check(s.skin.size() >= 4);
    check(isUiLanguage(s.language) && isDictionaryCode(s.dictionary));
    // Written back, it reads the same: a close never spoils a file that
    // start-up accepted.
    const QByteArray written = formatSettings(s);
    const auto again = parseSettings(written, screenWidth, screenHeight);
    check(again && *again == s);
    // The save brings the window onto the screen, whatever its size.
    const Settings saved = settingsForSaving(s, QRect(0, 0, screenWidth, screenHeight), QSize(745, 560));
    check(saved.left >= 0 && saved.top >= 0);
    check(saved.left <= std::max(0, screenWidth - 745) && saved.top <= std::max(0, screenHeight - 560));
    return 0;
}
