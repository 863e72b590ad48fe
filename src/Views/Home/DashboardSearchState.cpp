/*
 * Stores the search and filter values behind setters that compare first, so a two-way binding that
 * writes the same value back ends there instead of signalling again.
 */
#include "Views/Home/DashboardSearchState.h"

DashboardSearchState::DashboardSearchState(QObject* parent)
    : QObject(parent)
{
}

void DashboardSearchState::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void DashboardSearchState::setSearchActive(bool active)
{
    if (m_isSearchActive == active)
        return;
    m_isSearchActive = active;
    // The flag is already false here, so handlers of the focus and text signals, which fire before
    // searchActiveChanged, read search mode as off.
    if (!active) {
        setSearchFocused(false);
        setSearchText(QString());
    }
    emit searchActiveChanged();
}

void DashboardSearchState::setSearchFocused(bool focused)
{
    if (m_isSearchFocused == focused)
        return;
    m_isSearchFocused = focused;
    emit searchFocusedChanged();
}

void DashboardSearchState::setSelectedFilter(std::optional<TransactionType> filter)
{
    if (m_selectedFilter == filter)
        return;
    m_selectedFilter = filter;
    emit selectedFilterChanged();
}

void DashboardSearchState::setSelectedFilterRaw(const QString& raw)
{
    setSelectedFilter(TransactionType::fromRawValue(raw));
}

#include "moc_DashboardSearchState.cpp"
