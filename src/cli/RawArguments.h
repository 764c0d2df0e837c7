// SPDX-License-Identifier: GPL-3.0-or-later
// The program's arguments as the bytes they came as. Qt decodes them in the
// locale's character set, and a file name that is not valid there loses
// its bytes on the way (they read as U+FFFD): such a file is reached
// through its own bytes instead.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Keeps argv for later; main calls it first.
void keepRawArguments(int argc, const char *const *argv);

// The path of a file named by argument, readable through QFile: the
// argument itself when it names a file, else (a name not valid in the
// locale) a link to the file under its own bytes, made in linkDir. Empty
// when there is no such file.
QString fileByItsBytes(const QString &argument, std::unique_ptr<QTemporaryDir> &linkDir);
