// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading an HTTP/1.x answer from the bytes a camera or service sent: the
// status line, the head, and the body as its framing gives it (a
// Content-Length, chunked transfer coding, or the end of the stream). Pure:
// no socket, no time; the exchange feeds it what has arrived so far and asks
// whether the answer is whole.
//
// A pause is never the end of an answer: without a length or a last chunk
// only the peer closing the connection ends the body.
#pragma once

#include <QByteArray>
#include <QString>

enum class HttpStreamEnd {
    Open,   // more bytes may follow
    Closed, // the peer closed the connection: nothing follows
};

enum class HttpReadState {
    Incomplete, // more bytes are needed (the stream is still open)
    Complete,   // the whole answer is in
    Malformed,  // the bytes cannot be a whole answer: cut short, bad framing
};

enum class HttpFraming { Length, Chunked, Close, NoBody };

struct HttpReplyRead {
    HttpReadState state = HttpReadState::Incomplete;
    int statusCode = 0;     // 0 when the first line is not an HTTP status line
    QByteArray statusLine;  // the first line, without its line end
    QByteArray head;        // the header lines after the status line, up to the empty line
    QByteArray body;        // the body, chunked coding removed; what came so far when not Complete
    HttpFraming framing = HttpFraming::Close;
    bool headComplete = false; // the empty line that ends the head came (always false without a status line)
    QString problem;        // why it is Malformed; empty otherwise

    bool complete() const { return state == HttpReadState::Complete; }
};

// Reads bytes as one answer. Interim 1xx answers (100 Continue) before the
// real one are skipped. Bytes whose first line is not an HTTP status line
// are no HTTP answer: statusCode 0, the bytes as the body, Complete once the
// stream is closed. Bytes after a whole answer are ignored.
HttpReplyRead readHttpReply(const QByteArray &bytes, HttpStreamEnd end);

// The value of the first header called name (any case) in head, blanks
// around it removed; empty when there is none.
QByteArray httpHeaderValue(const QByteArray &head, const QByteArray &name);
