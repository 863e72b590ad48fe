/*
 * Keeps the colour, table and search text of the catalogue and rebuilds the cells from them on
 * each read, so a change to one of the three also announces presetsChanged.
 */
#include "Views/Settings/ThemeCatalogModel.h"

ThemeCatalogModel::ThemeCatalogModel(QObject* parent)
    : QObject(parent)
{
}

void ThemeCatalogModel::setSelectedHex(const QString& hex)
{
    const bool first = !m_hasHex;
    m_hasHex = true;
    // Tested before the equality check, so a first value equal to the initial m_selectedHex still
    // picks the table. Later colours leave the user's tab alone.
    if (first)
        setSelectedTab(openingTab(hex));
    if (m_selectedHex == hex)
        return;
    m_selectedHex = hex;
    emit selectedHexChanged();
    emit presetsChanged();
}

void ThemeCatalogModel::setSelectedTab(int tab)
{
    if (m_selectedTab == tab)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
    emit presetsChanged();
}

void ThemeCatalogModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    emit presetsChanged();
}

QVariantList ThemeCatalogModel::presets() const
{
    using namespace ThemeColorPresets;
    if (m_selectedTab == 0)
        return rows(filtered(standardColorPresets(), m_searchText), m_selectedHex);
    return rows(filtered(iPhoneColorPresets(), m_searchText), m_selectedHex);
}

// Counts within the filtered cells, so a search can move the index or make it -1.
int ThemeCatalogModel::selectedIndex() const
{
    return selectedRow(presets());
}

int ThemeCatalogModel::selectedRow(const QVariantList& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].toMap().value(QStringLiteral("selected")).toBool())
            return int(i);
    return -1;
}

#include "moc_ThemeCatalogModel.cpp"
