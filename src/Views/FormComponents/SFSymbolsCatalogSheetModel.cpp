/*
 * Keeps the search text, the chosen category and the selected icon of a symbol picker, and
 * computes the pills and the grid from them on each read. Each setter emits the one shared change
 * signal only on a real change, which makes bound views read everything again.
 */
#include "Views/FormComponents/SFSymbolsCatalogSheetModel.h"

#include <QVariantMap>

#include "Engine/EditorHooks.h"
#include "Language/LocalizationManager.h"
#include "Views/FormComponents/SFSymbolsCatalog.h"
#include "Views/Styling/SymbolIcons.h"

SFSymbolsCatalogSheetModel::SFSymbolsCatalogSheetModel(QObject* parent)
    : QObject(parent)
{
}

// Narrows by category first, then by text. An unknown category id leaves the whole catalogue in
// place instead of giving an empty grid.
QStringList SFSymbolsCatalogSheetModel::displayedSymbols(const QString& searchText, const QString& categoryId,
    const std::function<bool(const QString&)>& isSymbol)
{
    const QString query = searchText.trimmed().toLower();
    QStringList base = SFSymbolsCatalog::allCuratedSymbols();
    if (categoryId != allCategories) {
        for (const SFSymbolsCategory& c : SFSymbolsCatalog::categories()) {
            if (c.id == categoryId) {
                base = c.symbols;
                break;
            }
        }
    }
    if (query.isEmpty())
        return base;
    QStringList kept;
    for (const QString& name : base)
        if (name.toLower().contains(query))
            kept.append(name);
    // With the query "heart", the filter keeps "heart.fill" but not "heart" itself, so if the icon
    // set knows "heart" the result is "heart", "heart.fill". This lookup ignores the category. The
    // contains test prevents a duplicate when the query is already a listed name.
    if (!kept.contains(query) && isSymbol(query))
        kept.prepend(query);
    return kept;
}

void SFSymbolsCatalogSheetModel::setSelectedIcon(const QString& icon)
{
    if (m_selectedIcon == icon)
        return;
    m_selectedIcon = icon;
    emit changed();
}

void SFSymbolsCatalogSheetModel::setSearchText(const QString& text)
{
    if (m_search == text)
        return;
    m_search = text;
    emit changed();
}

void SFSymbolsCatalogSheetModel::setSelectedCategoryId(const QString& id)
{
    if (m_category == id)
        return;
    m_category = id;
    emit changed();
}

QVariantList SFSymbolsCatalogSheetModel::pills() const
{
    const auto pill = [this](const QString& id, const QString& title, const QString& icon) {
        return QVariantMap { { QStringLiteral("id"), id }, { QStringLiteral("title"), title }, { QStringLiteral("icon"), icon },
            { QStringLiteral("selected"), m_category == id } };
    };
    // The pill titles are shown as written, in every language.
    QVariantList out { pill(allCategories, QStringLiteral("Todos"), QStringLiteral("square.grid.2x2.fill")) };
    for (const SFSymbolsCategory& c : SFSymbolsCatalog::categories())
        out.append(pill(c.id, c.name, c.icon));
    return out;
}

QStringList SFSymbolsCatalogSheetModel::displayedSymbols() const
{
    return displayedSymbols(m_search, m_category, SymbolIcons::hasSymbol);
}

// Quotes the search as typed, not the trimmed lower-case query, and does not check whether the
// grid is empty.
QString SFSymbolsCatalogSheetModel::emptyMessage() const
{
    return loc("No se encontraron iconos para ") + QLatin1Char('"') + m_search + QLatin1Char('"');
}

void SFSymbolsCatalogSheetModel::pick(const QString& name)
{
    EditorHooks::lightImpact();
    setSelectedIcon(name);
    // Emitted even when the same icon is picked again, unlike the change signal, and before the
    // dismissal so that the receiver has the name first.
    emit iconPicked(name);
    emit dismissRequested();
}

#include "moc_SFSymbolsCatalogSheetModel.cpp"
