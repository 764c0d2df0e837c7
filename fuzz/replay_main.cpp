// Runs a fuzz target without libFuzzer: every fixture given (or every file
// below a directory given) is decoded to the datagram it describes, fed to
// the target whole, then every truncation of it and a fixed set of
// single-byte changes, each in a buffer of exactly its size so that an
// over-read shows under AddressSanitizer. It fails when no fixture decodes
// as a real message, so the seeds are known to reach the decoders.
//
// With --write-seeds DIR it writes each decoded fixture to DIR as one file,
// the seed corpus for a libFuzzer build.
#include "FuzzTarget.h"
#include "support/FixtureFormats.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <vector>

namespace {

void feed(const QByteArray &bytes)
{
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
}

// True when the whole input decoded as a real message.
bool replay(const QByteArray &input)
{
    const int before = fuzzDecodedCount();
    feed(input);
    const bool decoded = fuzzDecodedCount() > before;
    for (qsizetype n = 0; n < input.size(); ++n)
        feed(input.left(n));
    // Each byte set to a few telling values: zero, all ones, a separator.
    for (qsizetype i = 0; i < input.size(); ++i) {
        for (char v : {'\0', char(0xFF), ',', '\r', '='}) {
            QByteArray changed = input;
            changed[i] = v;
            feed(changed);
        }
    }
    return decoded;
}

QStringList fixturePaths(const QString &arg)
{
    QStringList paths;
    if (QFileInfo(arg).isDir()) {
        QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        paths.sort();
    } else {
        paths << arg;
    }
    return paths;
}

} // namespace

int main(int argc, char **argv)
{
    QString seedDir;
    int files = 0;
    int decoded = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--write-seeds") && i + 1 < argc) {
            seedDir = QString::fromLocal8Bit(argv[++i]);
            QDir().mkpath(seedDir);
            continue;
        }
        for (const QString &p : fixturePaths(arg)) {
            if (isFixtureNote(p))
                continue;
            QFile f(p);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray input = decodeFixture(p, f.readAll());
            if (replay(input))
                ++decoded;
            ++files;
            if (!seedDir.isEmpty()) {
                QString name = QDir(arg).relativeFilePath(p);
                name.replace(u'/', u'_');
                QFile out(QDir(seedDir).filePath(name + QStringLiteral(".bin")));
                if (out.open(QIODevice::WriteOnly))
                    out.write(input);
            }
        }
    }
    std::printf("replayed %d inputs with their truncations and byte changes; %d decoded as real messages\n", files,
                decoded);
    if (files == 0)
        return 1;
    if (decoded == 0) {
        std::printf("no input decoded as a real message: the fixtures do not reach this target's decoders\n");
        return 1;
    }
    return 0;
}
