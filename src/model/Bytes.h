// Bounds-checked reading and writing of fixed binary layouts. Reads past the
// end of a datagram give zeros, as the camera protocols expect of short
// replies; writes past the end of a buffer are dropped.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class ByteReader {
public:
    explicit ByteReader(QByteArrayView data) : m_data(data) {}

    qsizetype size() const { return m_data.size(); }
    quint8 u8(qsizetype at) const { return at >= 0 && at < m_data.size() ? quint8(m_data[at]) : 0; }
    quint16 u16le(qsizetype at) const { return quint16(u8(at) | (u8(at + 1) << 8)); }
    quint16 u16be(qsizetype at) const { return quint16((u8(at) << 8) | u8(at + 1)); }
    quint32 u32le(qsizetype at) const { return u16le(at) | (quint32(u16le(at + 2)) << 16); }
    // size bytes from at, zero-filled where the data ends.
    QByteArray bytes(qsizetype at, qsizetype size) const;
    // The bytes of a NUL-padded field up to its first NUL.
    QByteArray field(qsizetype at, qsizetype size) const;
    // A NUL-padded 8-bit text field, decoded as camera text.
    QString text(qsizetype at, qsizetype size) const;
    bool contains(QByteArrayView needle) const { return m_data.contains(needle); }

private:
    QByteArrayView m_data;
};

class ByteWriter {
public:
    explicit ByteWriter(qsizetype size) : m_data(size, '\0') {}

    void u8(qsizetype at, quint8 v) { if (at >= 0 && at < m_data.size()) m_data[at] = char(v); }
    void u16le(qsizetype at, quint16 v) { u8(at, v & 0xFF); u8(at + 1, v >> 8); }
    void u16be(qsizetype at, quint16 v) { u8(at, v >> 8); u8(at + 1, v & 0xFF); }
    void u32le(qsizetype at, quint32 v) { u16le(at, v & 0xFFFF); u16le(at + 2, v >> 16); }
    void bytes(qsizetype at, QByteArrayView v) { for (qsizetype i = 0; i < v.size(); ++i) u8(at + i, quint8(v[i])); }
    // Writes at most size bytes of v; a value that fills the field has no NUL.
    void field(qsizetype at, qsizetype size, QByteArrayView v) { bytes(at, v.first(qMin(size, v.size()))); }
    // Camera text cut to size bytes, between characters.
    void text(qsizetype at, qsizetype size, const QString &v);
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};
