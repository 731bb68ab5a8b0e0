// Feeds arbitrary server answers, line by line, to the client's side of a
// DEFINE exchange, and checks what must hold whatever the server says.
#include "dict_conversation.h"

#include "fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace lettrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray command = "DEFINE ! \"word\"\r\n";
    DictConversation conversation(command);
    bool sentCommand = false;
    qsizetype start = 0;
    while (start <= answer.size()) {
        qsizetype end = answer.indexOf('\n', start);
        if (end < 0)
            end = answer.size();
        QByteArrayView line(answer.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = end + 1;
        const bool wasDone = conversation.done();
        const QByteArray reply = conversation.addLine(line);
        // Nothing is said once the exchange is over, and the command goes
        // out once, only after the greeting.
        if (wasDone)
            check(reply.isEmpty() && conversation.done());
        if (reply == command) {
            check(!sentCommand && conversation.greeted());
            sentCommand = true;
        }
        check(reply.isEmpty() || reply.endsWith("\r\n"));
    }
    conversation.fail(DictOutcome::Unreachable, QStringLiteral("the server closed the connection"));
    check(conversation.done());

    const DictResult &result = conversation.result();
    if (result.outcome == DictOutcome::Found) {
        check(sentCommand && !result.definitions.isEmpty());
        for (const DictDefinition &d : result.definitions)
            check(!isBlankText(d.text));
        (void)definitionText(result.definitions);
    } else {
        check(result.definitions.isEmpty() && !result.error.isEmpty());
    }
    return 0;
}
