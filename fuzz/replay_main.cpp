// Runs a fuzz target without libFuzzer: every file given (or every file
// below a directory given) is fed to it whole, then every truncation of it
// and a fixed set of single-byte changes, each in a buffer of exactly its
// size so that an over-read shows under AddressSanitizer. "*.hex" files are
// commented hex dumps and are fed as the bytes they describe.
#include "FuzzTarget.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <vector>

namespace {

QByteArray readInput(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray content = f.readAll();
    if (!path.endsWith(QLatin1String(".hex")))
        return content;
    QByteArray hex;
    for (QByteArray line : content.split('\n')) {
        const qsizetype hash = line.indexOf('#');
        if (hash >= 0)
            line.truncate(hash);
        hex += line.simplified().replace(' ', "");
    }
    return QByteArray::fromHex(hex);
}

void feed(const QByteArray &bytes)
{
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
}

void replay(const QByteArray &input)
{
    for (qsizetype n = 0; n <= input.size(); ++n)
        feed(input.left(n));
    // Each byte set to a few telling values: zero, all ones, a separator.
    for (qsizetype i = 0; i < input.size(); ++i) {
        for (char v : {'\0', char(0xFF), ',', '\r', '='}) {
            QByteArray changed = input;
            changed[i] = v;
            feed(changed);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        QStringList paths;
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
        } else {
            paths << arg;
        }
        for (const QString &p : paths) {
            replay(readInput(p));
            ++files;
        }
    }
    std::printf("replayed %d inputs with their truncations and byte changes\n", files);
    return files > 0 ? 0 : 1;
}
