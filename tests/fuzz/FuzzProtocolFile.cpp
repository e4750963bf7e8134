// Any bytes as a protocol file: either a reason, or contents that compute without a failure
// escaping, write back to bytes that read as the same contents, and write the same bytes again.
// The reason is always one of the reader's own, in the user's words.
#include "Numbers.h"
#include "Protocol.h"
#include "ProtocolCsv.h"
#include "ProtocolFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool separator = [] {
        SetDecimalSeparator(QLatin1Char('.'));
        return true;
    }();
    (void)separator;

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ProtocolReading reading = ParseProtocol(bytes);
    if (!reading.contents) {
        if (reading.reason.isEmpty())
            std::abort();
        return 0;
    }
    const ProtocolContents& contents = *reading.contents;

    // What the window does with a file it opens: compute every row, the summary, the plot and
    // the CSV. No Error may escape; a value that cannot be computed is an empty cell.
    Protocol protocol;
    protocol.reset(contents.run, contents.fractions);
    (void)protocol.plot();
    (void)ProtocolCsv(protocol);

    const QByteArray written = ProtocolJson(contents);
    const ProtocolReading again = ParseProtocol(written);
    if (!again.contents || !(*again.contents == contents) || ProtocolJson(*again.contents) != written)
        std::abort();
    return 0;
}
