// Feeds arbitrary Options.ini files to the display options' reader, and
// checks it against its writer.
#include "options_file.h"

#include "fuzz_check.h"

#include <cstdint>

using namespace lettrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const DisplayOptions read = parseDisplayOptions(content);

    // Written back, the options read the same, in two CR LF lines.
    const QByteArray written = formatDisplayOptions(read);
    check(parseDisplayOptions(written) == read);
    check(written.count("\r\n") == 2 && written.endsWith("\r\n") && written.count('\n') == 2);

    // What a save writes after whatever a file held has the last word; and
    // lines without a colon after it leave it as it is.
    for (const bool blanks : {false, true})
        for (const bool hooks : {false, true}) {
            const DisplayOptions options{blanks, hooks};
            check(parseDisplayOptions(content + '\n' + formatDisplayOptions(options)) == options);
        }
    check(parseDisplayOptions(written + QByteArray(content).replace(':', "")) == read);
    return 0;
}
