/*
 * Builds the settings screen's texts and links from plain values: row labels, the assistant's
 * footer, the feedback mail and the store review address. Apart from `MailDiagnostics::current`,
 * which reads the build's version and the system's details, the functions work from their
 * arguments and the translations. For a mail, the diagnostics go into `makeMailBody`, whose plain
 * text `mailtoUrl` then encodes.
 */
#include "Views/Settings/FinanceSettingsRules.h"

#include "CofreloVersion.h"

#include <QStringList>
#include <QSysInfo>

#include "Platform/AppIdentity.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace FinanceSettingsRules {

// Automatic with "MXN" reads "Automática (MXN)"; a chosen currency shows the bare code.
QString currencyRowText(bool isAutomatic, const QString& code)
{
    if (isAutomatic)
        return loc("Automática") + QStringLiteral(" (") + code + QLatin1Char(')');
    return code;
}

QString languageDisplayText(AppLanguage current, const QString& effectiveCode)
{
    if (current != AppLanguage::System)
        return AppLanguages::displayName(current);
    // Only the exact code "en" reads English, any other one Español. Both names stay untranslated,
    // so "en" gives "Por defecto (English)" in the Spanish text.
    const QString name = effectiveCode == QLatin1String("en") ? QStringLiteral("English") : QStringLiteral("Español");
    return loc("Por defecto") + QStringLiteral(" (") + name + QLatin1Char(')');
}

// Any value but "keyboard", an empty one included, counts as the microphone. `inputModeSymbol`
// makes the same test, and the two must agree for the text and icon to match.
QString inputModeText(const QString& mode)
{
    return mode == QLatin1String("keyboard") ? loc("Teclado") : loc("Micrófono");
}

QString inputModeSymbol(const QString& mode)
{
    return mode == QLatin1String("keyboard") ? QStringLiteral("keyboard.fill") : QStringLiteral("mic.fill");
}

QString assistantFooter(bool usesCloud, const QString& cloudModelName)
{
    if (!usesCloud)
        return loc("El asistente responde en este equipo: tus preguntas y tus datos financieros no salen de él.");
    // A separate sentence, so that a missing model name leaves no empty brackets.
    if (cloudModelName.isEmpty())
        return loc("Tus preguntas y el contexto financiero que necesitan se envían por HTTPS al modelo en la nube configurado.");
    // The name is filled in after the lookup, so each translation has to keep `%1`.
    return loc("Tus preguntas y el contexto financiero que necesitan se envían por HTTPS al modelo en la nube configurado (%1).")
        .arg(cloudModelName);
}

MailDiagnostics MailDiagnostics::current()
{
    MailDiagnostics d;
    // An empty version or build leaves the field unset, which lets the defaults apply later; an
    // empty string stored here would be shown as it is.
    if (const QString version = QStringLiteral(COFRELO_VERSION); !version.isEmpty())
        d.shortVersion = version;
    if (const QString build = QStringLiteral(COFRELO_BUILD_NUMBER); !build.isEmpty())
        d.buildNumber = build;
    d.deviceModel = QSysInfo::currentCpuArchitecture();
    d.systemName = QSysInfo::productType();
    d.systemVersion = QSysInfo::productVersion();
    return d;
}

QString versionText(const std::optional<QString>& shortVersion)
{
    return shortVersion.value_or(QStringLiteral("1.0"));
}

QString mailSubject()
{
    return loc("${applicationName} - Sugerencia o Reporte de Error");
}

// Empty entries become blank lines, and the two after the prompt leave room to write. With version
// and build both unset, the version line ends in "1.0 (1)".
QString makeMailBody(const MailDiagnostics& d)
{
    const QString separator(36, QLatin1Char('-'));
    const QString bullet = QStringLiteral("\u2022 ");
    const QStringList lines {
        loc("Hola equipo de ${applicationName},"),
        QString(),
        loc("Escribe aquí tu sugerencia, duda o descripción del error que encontraste:"),
        QString(),
        QString(),
        separator,
        loc("Información de diagnóstico:"),
        bullet + loc("App") + QStringLiteral(": ") + AppIdentity::name(),
        bullet + loc("Versión") + QStringLiteral(": ") + versionText(d.shortVersion) + QStringLiteral(" (")
            + d.buildNumber.value_or(QStringLiteral("1")) + QLatin1Char(')'),
        bullet + loc("Dispositivo") + QStringLiteral(": ") + d.deviceModel + QStringLiteral(" (") + d.systemName
            + QLatin1Char(' ') + d.systemVersion + QLatin1Char(')'),
        separator,
    };
    return lines.join(QLatin1Char('\n'));
}

QUrl mailtoUrl(const QString& address, const QString& subject, const QString& body)
{
    // Subject and body are encoded separately, because a raw `&` would end the field early: "a &
    // b" becomes "a%20%26%20b", and a line break "%0A".
    const QByteArray text = "mailto:" + address.toUtf8() + "?subject=" + QUrl::toPercentEncoding(subject)
        + "&body=" + QUrl::toPercentEncoding(body);
    // The text is already encoded, so it is parsed as such; strict mode yields an invalid URL for
    // malformed input instead of repairing it.
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

QString mailErrorMessage(const QString& address)
{
    return Text::formatted(loc("Por favor escribe directamente a %@ para enviar tus comentarios o reportes de ${applicationName}."), { address });
}

// Without an id or a host the result is an empty URL, as it is when the host can't be parsed, so
// callers need a single `isEmpty()` test. An id of 123 gives the path "/app/id123".
QUrl storeReviewUrl(const QString& storeId, const QString& webHost)
{
    if (storeId.isEmpty() || webHost.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(webHost);
    url.setPath(QStringLiteral("/app/id") + storeId);
    url.setQuery(QStringLiteral("action=write-review"));
    return url.isValid() ? url : QUrl();
}

} // namespace FinanceSettingsRules
