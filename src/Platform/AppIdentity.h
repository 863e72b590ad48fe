#pragma once

#include <QString>
#include <QStringView>

// Who the app is to the people and programs it talks to: its name on every screen, file name,
// phrase and message, and where reports go.
namespace AppIdentity {

// The one product name. Class names keep their own.
inline constexpr const char* applicationName = "Cofrelo";

// The slot texts write where the name goes: "Bienvenido a ${applicationName}".
inline constexpr QStringView applicationNameSlot = u"${applicationName}";

QString name();

// `text` with every applicationNameSlot replaced by the name.
QString withApplicationName(QString text);

// The address suggestions and error reports go to, as the build was given it
// (-DCOFRELO_REPORT_ADDRESS=...); empty when not configured, and the report row hides.
QString reportAddress();

} // namespace AppIdentity
