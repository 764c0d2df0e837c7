// The field splitter of the Daskom text protocol. Fields are separated by
// commas, and also by blanks and control characters; a field that starts
// with a double quote runs to the closing quote, two quotes standing for one.
#pragma once

#include <QStringList>
#include <QStringView>

namespace daskom {

// Splits one datagram's text into its fields. A NUL ends the text; two
// commas in a row enclose an empty field; a comma that is the very last
// character adds one empty field; a name with a blank gives two fields.
QStringList splitFields(QStringView text);

// Whether a text would not come back from splitFields as the one field it
// was sent as: a comma ends the field early, a control character separates
// fields or (NUL) ends the command, and a double quote at the start of a
// field, or after a blank, opens a quoted field that swallows the commas
// after it. Blanks alone are left alone: camera names carry them. The one
// rule of every text a set command carries.
bool breaksCommaField(QStringView text);

} // namespace daskom
