// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RawArguments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QList<QByteArray> &rawArguments()
{
    static QList<QByteArray> args;
    return args;
}

} // namespace

void keepRawArguments(int argc, const char *const *argv)
{
    rawArguments().clear();
    for (int i = 0; i < argc; ++i)
        rawArguments().append(QByteArray(argv[i]));
}

QString fileByItsBytes(const QString &argument, std::unique_ptr<QTemporaryDir> &linkDir)
{
    if (QFileInfo(argument).isFile())
        return argument;
    // The argument whose decoding this is, and whose bytes differ from what
    // the decoded text encodes back to.
    for (const QByteArray &raw : rawArguments()) {
        if (QString::fromLocal8Bit(raw) != argument || QFile::encodeName(argument) == raw)
            continue;
        struct stat st {};
        if (::stat(raw.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const QByteArray target = raw.startsWith('/') ? raw : QFile::encodeName(QDir::currentPath()) + '/' + raw;
        if (!linkDir)
            linkDir = std::make_unique<QTemporaryDir>();
        if (!linkDir->isValid())
            return {};
        // The link's own name is the decoded one: valid text, same file.
        const QString link = linkDir->filePath(QFileInfo(argument).fileName());
        if (::symlink(target.constData(), QFile::encodeName(link).constData()) != 0)
            return {};
        return link;
    }
    return {};
}
