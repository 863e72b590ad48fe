#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Models/StoredEnumerations.h"

// The movements list's search and type filter: the text as typed, whether search mode is on and
// its field focused, and the movement type shown (none: all). Owned by the home screen
// (`search`); each value signals only when it changed.
class DashboardSearchState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home screen")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isSearchActive READ isSearchActive WRITE setSearchActive NOTIFY searchActiveChanged)
    Q_PROPERTY(bool isSearchFocused READ isSearchFocused WRITE setSearchFocused NOTIFY searchFocusedChanged)
    Q_PROPERTY(QString selectedFilter READ selectedFilterRaw WRITE setSelectedFilterRaw NOTIFY selectedFilterChanged)
public:
    explicit DashboardSearchState(QObject* parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    bool isSearchActive() const { return m_isSearchActive; }
    // Leaving search mode also drops the focus and the text.
    void setSearchActive(bool active);
    bool isSearchFocused() const { return m_isSearchFocused; }
    void setSearchFocused(bool focused);
    std::optional<TransactionType> selectedFilter() const { return m_selectedFilter; }
    void setSelectedFilter(std::optional<TransactionType> filter);
    QString selectedFilterRaw() const { return m_selectedFilter ? m_selectedFilter->rawValue() : QString(); }
    // An unknown raw value shows every type.
    void setSelectedFilterRaw(const QString& raw);

signals:
    void searchTextChanged();
    void searchActiveChanged();
    void searchFocusedChanged();
    void selectedFilterChanged();

private:
    QString m_searchText;
    bool m_isSearchActive = false;
    bool m_isSearchFocused = false;
    std::optional<TransactionType> m_selectedFilter;
};
