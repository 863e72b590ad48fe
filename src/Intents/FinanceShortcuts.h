#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class FinanceContainerProvider;
class FinanceManager;

// The app's ready-made shortcuts as data: the intent each runs, its phrases, short title and
// symbol, and for the four that take a record the parameter's presentation. Phrases are fixed
// Spanish texts with slots: "${applicationName}" once in every phrase and at most one
// parameter slot ("${account}").
struct AppShortcutPhrase {
    QString pattern;

    // The parameter the phrase names; empty when it names none.
    QString parameter() const;
    // The phrase with the application's name and, when it has a slot, `value` in place.
    QString text(const QString& value = {}) const;
};

struct AppShortcutParameterPresentation {
    QString parameter;
    // "Abrir " before the value: the title of each generated shortcut.
    QString summaryPrefix;
    // The entity query whose suggestions are the values ("FinanceAccountQuery").
    QString optionsQuery;
    QString collectionTitle;
    QString collectionImage;
};

struct AppShortcut {
    QString intent;
    QList<AppShortcutPhrase> phrases;
    QString shortTitle;
    QString systemImage;
    std::optional<AppShortcutParameterPresentation> presentation;
};

namespace FinanceShortcuts {

// The eight shortcuts in order, built afresh on every call.
QList<AppShortcut> appShortcuts();

// Reads the four entity queries' suggestions again and keeps their titles, by parameter, for
// the phrases to offer until the next refresh. The app's maintenance run calls it. False when
// the values cannot be written.
bool updateAppShortcutParameters(FinanceContainerProvider& store, const FinanceManager& engine);
// The values kept by the last refresh, by parameter ("account", "card", "category",
// "objective"); empty before the first one.
QHash<QString, QStringList> parameterValues();
// Where the refresh keeps them (the app-group folder).
QString parameterValuesPath();

} // namespace FinanceShortcuts
