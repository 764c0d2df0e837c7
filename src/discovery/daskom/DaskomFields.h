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

} // namespace daskom
