/*
 * Holds the members of ByteReader and ByteWriter that handle whole fields. They are built on the
 * bounds-checked byte accessors, so bytes past the data read as zero, and text goes through the
 * setting's camera charset.
 */
#include "model/Bytes.h"

#include "model/CameraText.h"

QByteArray ByteReader::bytes(qsizetype at, qsizetype size) const
{
    QByteArray out(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char(u8(at + i));
    return out;
}

QByteArray ByteReader::field(qsizetype at, qsizetype size) const
{
    QByteArray raw = bytes(at, size);
    const qsizetype nul = raw.indexOf('\0');
    if (nul >= 0)
        raw.truncate(nul);
    return raw;
}

QString ByteReader::text(qsizetype at, qsizetype size) const
{
    return decodeCameraText(field(at, size));
}

void ByteWriter::text(qsizetype at, qsizetype size, const QString &v)
{
    field(at, size, fitCameraText(v, size));
}
