// SPDX-License-Identifier: GPL-3.0-or-later
// Why an exchange with a camera ended as it did, as a code: the window turns
// it into a sentence in the user's language (i18n/ReasonTexts), the English
// detail a result also carries is for logs and the command line. A new
// reason is one enumerator here and one row in the text table.
#pragma once

enum class Reason {
    Unspecified,       // nothing more to say than the outcome itself
    CameraAnswered,    // the camera's own words say it; they are shown as they came
    NoConnection,      // no connection to the camera
    NoAnswerInTime,    // connected, but no (complete) answer within the time limit
    TookTooLong,       // the whole exchange ran past its overall time limit
    ConnectionClosed,  // the camera closed the connection before answering
    AnswerTooLong,     // the answer went past the byte cap and was cut
    NotHttp,           // the answer is not an HTTP answer
    NoHttpStatus,      // the camera answered without an HTTP status line
    StoppedTakingData, // the camera stopped reading what was sent
    Cancelled,         // the user ended it
    NotSent,           // this computer could not send the request
    FileMissing,       // the file to send is not there
    FileTooLarge,      // the file to send is larger than any camera takes
    FileUnreadable,    // the file to send could not be read
    NoSuchCommand,     // the camera's family has no such command
    NoValueInAnswer,   // the answer holds none of the values asked for
    NotXml,            // the answer is not well-formed XML
    ScanNotStarted,    // the camera did not start a scan
    NotAccepted,       // the camera did not accept the settings
    NotConfirmed,      // the camera did not confirm the settings
    BrokenAnswer,      // the answer was cut short or its framing was broken
    NoServiceAddress,  // the camera announced no address to send its settings to
    Count,             // not a reason: how many there are (new ones go above)
};
