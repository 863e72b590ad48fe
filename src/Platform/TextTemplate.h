#pragma once

#include <QString>
#include <QStringList>

namespace Text {

// Fills a localised template in one pass: each "%@", "%d" or "%lld" takes the next value, "%1$@" or
// "%2$d" the value at that position, "%%" is a percent sign. Values are inserted as they are
// and never read as a template; a placeholder without a value is left as it stands.
QString formatted(const QString& format, const QStringList& values);

} // namespace Text
