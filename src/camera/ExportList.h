// The exported camera list: one tab-separated line per row (number, family
// label, name, address, MAC text), each ending with CR LF, in the cameras'
// 8-bit character set, without byte-order mark or header.
#pragma once

#include "model/DevInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

class DeviceListModel;

// The family label the export writes; it differs from the list's captions
// for Vornap ("Vornap", not "Sorap") and Vornut ("Daskel").
QString exportFamilyLabel(qint32 devType);

// The MAC text of the export: "-" removed, blanks turned to "0", letters
// upper case; colons stay.
QString exportMacText(const QString &mac);

// One line without its line end; number counts from 1.
QString exportLine(int number, const TDevInfo &info);

// The whole file for these records, in this order.
QByteArray exportFileContent(const QList<TDevInfo> &records);

// The records of a list in the order the window shows them (see
// ListViewCompare); rows without a record are left out.
QList<TDevInfo> recordsInListOrder(const DeviceListModel &model);

// The window's row order: captions compared case-insensitively on ASCII
// letters only, then negated, so that rows stand in descending order of
// their family label. Negative when a goes first.
int ListViewCompare(const QString &captionA, const QString &captionB);
