// The formats fixtures under tests/data are kept in, decoded to the bytes
// of the datagram they describe. Shared by the tests and the fuzz replay,
// which also writes them out as seeds for the fuzzers.
//
//   *.hex            commented hex dump: '#' starts a comment, whitespace
//                    separates the hex pairs
//   vornut/*.txt     escaped text: physical lines joined with nothing, '#'
//   *.esc            lines are comments, \r \n \0 \\ and \xHH are escapes
//   anything else    the file's bytes as they are
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

inline QByteArray decodeHexDump(const QByteArray &content)
{
    QByteArray hex;
    for (QByteArray line : content.split('\n')) {
        const qsizetype hash = line.indexOf('#');
        if (hash >= 0)
            line.truncate(hash);
        hex += line.simplified().replace(' ', "");
    }
    const QByteArray bytes = QByteArray::fromHex(hex);
    return QByteArray(bytes.constData(), bytes.size());
}

inline QByteArray decodeEscapedText(const QByteArray &content)
{
    QByteArray out;
    for (const QByteArray &line : content.split('\n')) {
        if (line.startsWith('#'))
            continue;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] != '\\' || i + 1 >= line.size()) {
                out += line[i];
                continue;
            }
            const char e = line[++i];
            if (e == 'r')
                out += '\r';
            else if (e == 'n')
                out += '\n';
            else if (e == '0')
                out += '\0';
            else if (e == 'x' && i + 2 < line.size()) {
                out += char(line.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
            } else
                out += e;
        }
    }
    return QByteArray(out.constData(), out.size());
}

// True for files that are notes about the fixtures, not fixtures.
inline bool isFixtureNote(const QString &path)
{
    return path.endsWith(QLatin1String("/README")) || path.endsWith(QLatin1String(".md"));
}

// The datagram a fixture file describes, by its path.
inline QByteArray decodeFixture(const QString &path, const QByteArray &content)
{
    if (path.endsWith(QLatin1String(".hex")))
        return decodeHexDump(content);
    if (path.endsWith(QLatin1String(".esc"))
        || (path.contains(QLatin1String("vornut/")) && path.endsWith(QLatin1String(".txt"))))
        return decodeEscapedText(content);
    return content;
}
