#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The symbol catalogue sheet: the category strip, the search over the chosen category, an
// exact symbol name of the whole icon set put first, and the pick.
class SFSymbolsCatalogSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedIcon READ selectedIcon WRITE setSelectedIcon NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    // "all" or a category id.
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId WRITE setSelectedCategoryId NOTIFY changed)
    // [{id, title, icon, selected}]: "Todos" then the nine categories.
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    Q_PROPERTY(QStringList displayedSymbols READ displayedSymbols NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    static inline const QString allCategories = QStringLiteral("all");

    explicit SFSymbolsCatalogSheetModel(QObject* parent = nullptr);

    // The grid for a search and a category; `isSymbol` tells whether the icon set has a name.
    static QStringList displayedSymbols(const QString& searchText, const QString& categoryId,
        const std::function<bool(const QString&)>& isSymbol);

    QString selectedIcon() const { return m_selectedIcon; }
    void setSelectedIcon(const QString& icon);
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    QString selectedCategoryId() const { return m_category; }
    void setSelectedCategoryId(const QString& id);
    QVariantList pills() const;
    QStringList displayedSymbols() const;
    QString emptyMessage() const;

    // A tapped cell: light tap, the name to the caller, then the sheet closes.
    Q_INVOKABLE void pick(const QString& name);

signals:
    void changed();
    void iconPicked(const QString& name);
    void dismissRequested();

private:
    QString m_selectedIcon;
    QString m_search;
    QString m_category = allCategories;
};
