// SPDX-License-Identifier: GPL-3.0-or-later
// The doctor's readers of what the system prints: the socket list of ss
// and the firewall rules as nft, iptables and ufw print them. A port
// judged dropped is one of the ports asked about.
#include "FuzzTarget.h"
#include "discovery/doctor/DoctorParsers.h"

namespace {

const QList<quint16> kPorts = {10000, 9999, 8600, 12222, 10111, 7999, 8002, 3702};

void checkSubset(const QList<quint16> &dropped)
{
    fuzzNoteDecoded(!dropped.isEmpty());
    for (quint16 p : dropped)
        FUZZ_CHECK(kPorts.contains(p));
    FUZZ_CHECK(dropped.size() <= kPorts.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzInput(data, size));
    fuzzNoteDecoded(!parseSsHolders(text).isEmpty());
    checkSubset(nftDroppedPorts(text, kPorts));
    checkSubset(iptablesDroppedPorts(text, kPorts));
    bool active = false;
    checkSubset(ufwDroppedPorts(text, kPorts, &active));
    return 0;
}
