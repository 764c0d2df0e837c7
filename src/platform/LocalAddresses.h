// This computer's own IPv4 addresses, interface by interface, for the
// address hints of the device list.
#pragma once

#include "model/AddressHints.h"

#include <QList>

// Every IPv4 address of every interface that is up, loopback included (and
// marked).
QList<LocalAddress> systemLocalAddresses();
