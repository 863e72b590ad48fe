/*
 * Supplies the product name, fills it into texts that carry its slot, and gives the report address
 * set at build time.
 */
#include "Platform/AppIdentity.h"

#include "CofreloVersion.h"

namespace AppIdentity {

QString name()
{
    return QString::fromLatin1(applicationName);
}

QString withApplicationName(QString text)
{
    if (text.contains(applicationNameSlot))
        text.replace(applicationNameSlot.toString(), name());
    return text;
}

QString reportAddress()
{
    return QStringLiteral(COFRELO_REPORT_ADDRESS).trimmed();
}

} // namespace AppIdentity
