#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One category of the curated symbol catalogue.
struct SFSymbolsCategory {
    QString id;
    QString name;
    QString icon;
    QStringList symbols;
};

// The curated catalogue of system symbol names offered as icons: nine categories, the flat
// list without repeats and the suggestions per editing context.
namespace SFSymbolsCatalog {

enum class Context { account, objective, category, general };
// "account", "objective", "category"; anything else is `general`.
Context contextNamed(const QString& name);

const QList<SFSymbolsCategory>& categories();
// Every curated name once, in catalogue order.
QStringList allCuratedSymbols();
QStringList quickSuggestions(Context context);

} // namespace SFSymbolsCatalog
