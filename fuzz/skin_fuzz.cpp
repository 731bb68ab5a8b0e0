// Feeds arbitrary skin files to the skin reader, and checks what must hold
// whatever the file holds.
#include "skin_file.h"

#include "fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace lettrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const SkinLoad load = parseSkin(bytes);
    check(load.ok() == load.skin.has_value());
    if (!load.ok()) {
        check(!load.detail.isEmpty());
        return 0;
    }
    // A skin that loads is one the window can wear: parsed whole, sizes in range.
    const Skin &skin = *load.skin;
    check(styleSheetAccepted(skin.styleSheet));
    check(styleSheetSizeProblem(skin.styleSheet, qMax(skin.captionFont.pixelSize(), skin.controlFont.pixelSize()))
              .isEmpty());
    for (const QFont &font : {skin.captionFont, skin.controlFont})
        check(font.pixelSize() >= kMinSkinFontPx && font.pixelSize() <= kMaxSkinFontPx);
    return 0;
}
