// libFuzzer target for the remote listing parser: any bytes as a listing must parse without a
// crash, and no entry it returns may carry a name that is unsafe as a local file name.

#include "ftp/FtpReply.h"
#include "ftp/ListingParser.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quirnel;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n'))
        lines << decodeServerText(line);
    const RemoteListing listing = parseListing(lines);
    if (listing.entries.isEmpty() || listing.entries.first().kind != RemoteKind::Parent)
        std::abort();
    for (qsizetype i = 1; i < listing.entries.size(); ++i) {
        const RemoteEntry& e = listing.entries[i];
        if (e.kind == RemoteKind::Parent || !isUsableLocalName(e.name) || e.icon < 1 || e.icon > 14)
            std::abort();
    }
    return 0;
}
