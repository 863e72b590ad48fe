#pragma once

#include <optional>

#include <QString>
#include <QUrl>

#include "Models/AppLanguage.h"

// The texts and links of the settings list, as pure functions of what they show.
namespace FinanceSettingsRules {

// "Divisa Principal": "Automática (MXN)" while the currency follows the device, else the code.
QString currencyRowText(bool isAutomatic, const QString& code);
// "Idioma": "Por defecto (English)" / "Por defecto (Español)" for the system choice (English
// only for the effective code "en"), else the language's own name.
QString languageDisplayText(AppLanguage current, const QString& effectiveCode);
// "Método de entrada": exactly "keyboard" is the keyboard; anything else the microphone.
QString inputModeText(const QString& mode);
QString inputModeSymbol(const QString& mode);
// What the assistant footer says about where questions go: nothing leaves the computer on
// the local road; on the cloud road the question and the financial context travel over HTTPS
// to the configured model (named when known).
QString assistantFooter(bool usesCloud, const QString& cloudModelName);

// The report's diagnostic values; a missing version or build reads "1.0" / "1".
struct MailDiagnostics {
    std::optional<QString> shortVersion;
    std::optional<QString> buildNumber;
    QString deviceModel;
    QString systemName;
    QString systemVersion;
    // This program's version and build and this computer's architecture and system.
    static MailDiagnostics current();
};
// The version row's text: the short version, "1.0" when there is none.
QString versionText(const std::optional<QString>& shortVersion);
QString mailSubject();
// The eleven lines of the report mail, joined by line breaks, none after the last.
QString makeMailBody(const MailDiagnostics& diagnostics);
// "mailto:<address>?subject=…&body=…" with every character of the subject and the body
// outside the unreserved set percent-encoded, so that "&", "=", "+", "?" and "#" stay text.
QUrl mailtoUrl(const QString& address, const QString& subject, const QString& body);
// The alert's sentence, the address written into it (the whole sentence is the loc key).
// The alert shown when no mail program takes the report: it names `address`.
QString mailErrorMessage(const QString& address);
// The store's write-review page on the web; empty when the store id or host is not set.
QUrl storeReviewUrl(const QString& storeId, const QString& webHost);

} // namespace FinanceSettingsRules
