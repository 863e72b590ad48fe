#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Platform/TextLookup.h"
#include "UI/ThemeColorPresets.h"

// The colour catalogue sheet: which of the two tables is shown ("Estándar" 0, "Dispositivo"
// 1; it opens on the table of the current colour), the search over the colours' names, and
// the cells of the shown table with the current colour marked.
class ThemeCatalogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The theme colour; the first value given also picks the opening table.
    Q_PROPERTY(QString selectedHex READ selectedHex WRITE setSelectedHex NOTIFY selectedHexChanged)
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The shown table's cells after the search: {name (translated), hex, selected}.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY presetsChanged)
    // The marked cell among them, or -1.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY presetsChanged)
public:
    explicit ThemeCatalogModel(QObject* parent = nullptr);

    QString selectedHex() const { return m_selectedHex; }
    void setSelectedHex(const QString& hex);
    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QVariantList presets() const;
    int selectedIndex() const;

    // The table opened for a colour: 1 when it is a device finish, else 0.
    static int openingTab(const QString& hex) { return ThemeColorPresets::isIPhoneColor(hex) ? 1 : 0; }

    // A table's cells for QML, each marked when its hex matches `current`.
    template<class Preset>
    static QVariantList rows(const QList<Preset>& presets, const QString& current)
    {
        QVariantList out;
        for (const Preset& preset : presets)
            out.append(QVariantMap { { QStringLiteral("name"), loc(preset.name) }, { QStringLiteral("hex"), preset.hex },
                { QStringLiteral("selected"), ThemeColorPresets::matches(current, preset.hex) } });
        return out;
    }

    // The first marked cell of `rows`, or -1.
    static int selectedRow(const QVariantList& rows);

signals:
    void selectedHexChanged();
    void selectedTabChanged();
    void searchTextChanged();
    void presetsChanged();

private:
    QString m_selectedHex;
    bool m_hasHex = false;
    int m_selectedTab = 0;
    QString m_searchText;
};
