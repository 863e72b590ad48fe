/*
 * Defines the fixed table of shortcuts, fills the slots in their phrases, and stores the values
 * offered for those slots. A refresh asks the entity queries for suggestions and writes their
 * titles as one JSON object of string arrays; the reader turns that file back into lists by
 * parameter. The two sides share only the file, so its keys have to match the slot names in the
 * phrases and the parameter names in the presentations.
 */
#include "Intents/FinanceShortcuts.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "Intents/EntityTexts.h"
#include "Intents/FinanceEntities.h"
#include "Intents/FinanceEntityQueries.h"
#include "Platform/AppIdentity.h"
#include "Platform/AppPaths.h"
#include "Platform/PickedFiles.h"

namespace {

// The file is a handful of names; anything larger is not ours.
constexpr qint64 maximumValuesFileSize = 4 * 1024 * 1024;

// Identifiers and symbol names are plain ASCII and are read as Latin-1, while titles and phrases
// are read as UTF-8. Reading a phrase such as "¿Cuál es mi balance actual…" as Latin-1 would
// garble its accents.
AppShortcut shortcut(const char* intent, const char* shortTitle, const char* image, std::initializer_list<const char*> phrases,
    std::optional<AppShortcutParameterPresentation> presentation = std::nullopt)
{
    // The second member, the phrase list, starts empty and is filled by the loop below in the
    // order given.
    AppShortcut out { QString::fromLatin1(intent), {}, QString::fromUtf8(shortTitle), QString::fromLatin1(image), std::move(presentation) };
    for (const char* phrase : phrases)
        out.phrases.append({ QString::fromUtf8(phrase) });
    return out;
}

AppShortcutParameterPresentation presentation(const char* parameter, const char* prefix, const char* query, const char* title, const char* image)
{
    // Values are set by position, so their order must follow the member order of
    // AppShortcutParameterPresentation. The prefix keeps its trailing space because a value
    // follows it.
    return { QString::fromLatin1(parameter), QString::fromUtf8(prefix), QString::fromLatin1(query), QString::fromUtf8(title),
        QString::fromLatin1(image) };
}

// Applies the given function to the entities and keeps their order and any duplicates. An empty
// list yields an empty array, so its key is still written to the file.
template<class Entity, class Title>
QJsonArray titles(const QList<Entity>& entities, Title title)
{
    QJsonArray out;
    for (const Entity& entity : entities)
        out.append(title(entity));
    return out;
}

} // namespace

// Takes the first slot that is not the application's name: "Abrir ${account} en
// ${applicationName}" gives "account", and "Dinero disponible en ${applicationName}" gives an
// empty string.
QString AppShortcutPhrase::parameter() const
{
    // Static, so the expression is compiled once and reused by later calls. The capture holds the
    // bare name without "${" and "}".
    static const QRegularExpression slot(QStringLiteral("\\$\\{(\\w+)\\}"));
    for (auto it = slot.globalMatch(pattern); it.hasNext();) {
        const QString name = it.next().captured(1);
        // The slot is rebuilt around the name because the constant it is compared with includes
        // the delimiters.
        if (QString(QStringLiteral("${") + name + QLatin1Char('}')) != AppIdentity::applicationNameSlot)
            return name;
    }
    return {};
}

QString AppShortcutPhrase::text(const QString& value) const
{
    QString out = pattern;
    // The application's name goes in before the value. In the other order, a record whose own
    // title contained that slot's text would have it replaced too.
    out = AppIdentity::withApplicationName(out);
    // The name is read from the untouched pattern, not from the partly filled text. With "Nómina"
    // as value, "Abrir ${account} en" becomes "Abrir Nómina en"; with the default empty value the
    // slot disappears but the spaces on both sides remain.
    if (const QString name = parameter(); !name.isEmpty())
        out.replace(QStringLiteral("${") + name + QLatin1Char('}'), value);
    return out;
}

namespace FinanceShortcuts {

QList<AppShortcut> appShortcuts()
{
    // A parameter name appears in several places that must change together: the slots in the
    // phrases, the presentation's first argument and the key written by
    // updateAppShortcutParameters. The slots ${type} and ${period} have no presentation, and the
    // refresh keeps no values for them.
    return {
        shortcut("AddTransactionIntent", "Registrar Movimiento", "sparkles",
            { "Registrar un ${type} en ${applicationName}", "Registrar ${type} en ${applicationName}", "Registrar compra en ${applicationName}",
                "Registrar un gasto en ${applicationName}", "Agregar un movimiento a ${applicationName}",
                "Añadir transacción en ${applicationName}", "Registrar movimiento en ${applicationName}" }),
        shortcut("OpenAccountIntent", "Abrir Cuenta", "creditcard",
            { "Abrir cuenta ${account} en ${applicationName}", "Abrir ${account} en ${applicationName}",
                "Ver mi cuenta ${account} en ${applicationName}", "Ver cuenta ${account} en ${applicationName}",
                "Consultar cuenta ${account} en ${applicationName}" },
            presentation("account", "Abrir ", "FinanceAccountQuery", "Cuentas", "creditcard")),
        shortcut("GetAvailableMoneyIntent", "Dinero Disponible", "banknote",
            { "¿Cuánto dinero tengo disponible en ${applicationName}?", "Dinero disponible en ${applicationName}",
                "¿Cuánto efectivo y débito tengo en ${applicationName}?", "Consultar mi dinero disponible en ${applicationName}",
                "Disponible en ${applicationName}" }),
        shortcut("GetCurrentBalanceIntent", "Balance Actual", "chart.pie.fill",
            { "¿De cuánto es mi balance actual en ${applicationName}?", "¿Cuál es mi balance actual en ${applicationName}?",
                "Balance actual en ${applicationName}", "¿Cuál es mi patrimonio neto actual en ${applicationName}?",
                "Consultar mi balance en ${applicationName}" }),
        shortcut("GetCreditCardPaymentIntent", "Ver Deuda de Tarjeta", "creditcard.fill",
            { "Ver deuda de ${card} en ${applicationName}", "Consultar deuda de ${card} en ${applicationName}",
                "Pago de ${card} en ${applicationName}", "Pago de mi TDC ${card} en ${applicationName}",
                "Pago de mi tarjeta ${card} en ${applicationName}", "¿Cuánto debo pagar en mi TDC ${card} en ${applicationName}?",
                "¿Cuánto debo pagar en ${card} en ${applicationName}?", "¿Cuánto debo pagar en mi tarjeta ${card} en ${applicationName}?" },
            presentation("card", "Ver deuda de ", "CreditCardQuery", "Tarjetas de Crédito", "creditcard.fill")),
        shortcut("GetBudgetStatusIntent", "Consultar Presupuesto", "chart.bar.fill",
            { "Presupuesto de ${category} en ${applicationName}",
                "¿Cuánto dinero me queda disponible de mi presupuesto de ${category} en ${applicationName}?",
                "¿Cuánto dinero me queda en mi presupuesto de ${category} en ${applicationName}?",
                "¿Cuánto me queda de mi presupuesto de ${category} en ${applicationName}?",
                "¿Cómo voy con mi presupuesto de ${category} en ${applicationName}?" },
            presentation("category", "Presupuesto de ", "BudgetCategoryQuery", "Presupuestos", "chart.bar.fill")),
        shortcut("GetObjectiveProgressIntent", "Consultar Objetivo", "target",
            { "Progreso de mi objetivo ${objective} en ${applicationName}", "Progreso de ${objective} en ${applicationName}",
                "¿Cuánto dinero me falta para mi objetivo de ${objective} en ${applicationName}?",
                "¿Cuánto me falta para mi objetivo de ${objective} en ${applicationName}?",
                "¿Cuánto dinero me falta para mi meta de ${objective} en ${applicationName}?",
                "¿Cómo va mi objetivo de ${objective} en ${applicationName}?" },
            presentation("objective", "Progreso de ", "FinanceObjectiveQuery", "Objetivos de Ahorro", "target")),
        shortcut("ExportBackupIntent", "Exportar Respaldo", "arrow.down.doc.fill",
            { "Exportar respaldo de ${period} en ${applicationName}", "Exportar respaldo ${period} en ${applicationName}",
                "Exportar respaldo de ${applicationName}", "Generar respaldo de ${applicationName}",
                "Crear copia de seguridad de ${applicationName}", "Exportar copia de seguridad de ${applicationName}",
                "Hacer respaldo de ${applicationName}", "Obtener respaldo de ${applicationName}", "Exportar datos de ${applicationName}" }),
    };
}

QString parameterValuesPath()
{
    // The writer and the reader both take the path from here, so moving the file takes one change.
    return AppPaths::appGroupContainer() + QStringLiteral("/ShortcutParameters.json");
}

bool updateAppShortcutParameters(FinanceContainerProvider& store, const FinanceManager& engine)
{
    // The suggestions of the four queries are gathered before anything is written. Cards use the
    // title of their display representation, whereas the other three use a plain field of the
    // entity.
    const QJsonObject values {
        { QStringLiteral("account"), titles(FinanceAccountQuery::suggestedEntities(store), [](const FinanceAccountEntity& e) { return e.name; }) },
        { QStringLiteral("card"), titles(CreditCardQuery::suggestedEntities(store), [](const CreditCardEntity& e) { return e.displayRepresentation().title; }) },
        { QStringLiteral("category"), titles(BudgetCategoryQuery::suggestedEntities(store, engine), [](const BudgetCategoryEntity& e) { return e.name; }) },
        { QStringLiteral("objective"), titles(FinanceObjectiveQuery::suggestedEntities(store), [](const FinanceObjectiveEntity& e) { return e.title; }) },
    };
    // The outcome of the write is the function's result; the contents of the lists do not affect
    // it, so a refresh that finds no records can still return true.
    return AppPaths::writeOwnerOnlyFile(parameterValuesPath(), QJsonDocument(values).toJson(QJsonDocument::Compact));
}

// Anything that prevents reading gives an empty result without an error, so callers cannot tell a
// missing file from an unusable one.
QHash<QString, QStringList> parameterValues()
{
    QHash<QString, QStringList> out;
    QFile file(parameterValuesPath());
    // The tests run left to right and stop at the first that fails. The size is checked before
    // readAll so that an oversized file is never loaded: 4194304 bytes are still accepted, one
    // more is not.
    if (!QFileInfo::exists(file.fileName()) || !PickedFiles::openRegularFile(file) || file.size() > maximumValuesFileSize)
        return out;
    // Text that is not valid JSON, or whose root is not an object, becomes an empty object here,
    // and the loop then adds nothing.
    const QJsonObject values = QJsonDocument::fromJson(file.readAll()).object();
    // A value that is not an array counts as an empty one, and elements that are not strings are
    // skipped. Keys are created on the first string, so {"account":["Nómina"],"card":[]} returns
    // only "account"; look keys up with a default instead of assuming they exist.
    for (auto it = values.begin(); it != values.end(); ++it)
        for (const QJsonValue& value : it.value().toArray())
            if (value.isString())
                out[it.key()].append(value.toString());
    return out;
}

} // namespace FinanceShortcuts
