#pragma once

#include <QString>
#include <QStringList>

namespace Text {

// Fills a localised template in one pass: each "%@", "%d" or "%lld" takes the next value, "%1$@" or
// "%2$d" the value at that position, "%%" is a percent sign. Values are inserted as they are
// and never read as a template; a placeholder without a value is left as it stands.
QString formatted(const QString& format, const QStringList& values);

// A text that counts, in the language texts are written in on this thread: `pattern` is an ICU
// plural message, looked up already, whose case the language's own plural rules pick and whose
// "#" is the count in plain digits:
// counted(loc("{count, plural, one {# movimiento} other {# movimientos}}"), n). Each
// translation names the cases its own language has. A pattern ICU cannot read comes back as it is.
QString counted(const QString& pattern, qint64 count);

} // namespace Text
