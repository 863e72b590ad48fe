#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Language/Currency.h"

// The currency sheet: the catalogue in "Por Defecto" / "Frecuentes" / "Todas las divisas", the
// search over code, name and symbol, the check marks, and what a choice writes. The chosen code
// and flag leave through signals (the caller's bindings); only the base-currency use (an
// automatic flag given) also writes the base-currency preferences of both suites.
class CurrencyPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedCurrencyCode READ selectedCurrencyCode WRITE setSelectedCurrencyCode NOTIFY selectionChanged)
    Q_PROPERTY(bool showAutomaticOption READ showAutomaticOption WRITE setShowAutomaticOption NOTIFY sectionsChanged)
    // The caller hands in an automatic flag (base-currency use).
    Q_PROPERTY(bool hasAutomaticFlag READ hasAutomaticFlag WRITE setHasAutomaticFlag NOTIFY selectionChanged)
    Q_PROPERTY(bool isAutomatic READ isAutomatic WRITE setIsAutomatic NOTIFY selectionChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY sectionsChanged)
    // [{header, rows: [{code, name, symbol, flag, checked}]}]; one section without a header
    // while searching.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    // The list as drawn: {kind: "header" | "automatic" | "currency", ...} in order.
    Q_PROPERTY(QVariantList items READ items NOTIFY sectionsChanged)
    Q_PROPERTY(bool showsAutomaticRow READ showsAutomaticRow NOTIFY sectionsChanged)
    Q_PROPERTY(bool automaticChecked READ automaticChecked NOTIFY selectionChanged)
    Q_PROPERTY(QString deviceCurrencyCode READ deviceCurrencyCode NOTIFY sectionsChanged)

public:
    explicit CurrencyPickerModel(QObject* parent = nullptr);

    // Catalogue entries whose code, name or symbol holds the trimmed query, ignoring case;
    // the whole catalogue for an empty text, nothing for blanks.
    static QList<Currency> filteredCurrencies(const QString& searchText);

    QString selectedCurrencyCode() const { return m_selected; }
    void setSelectedCurrencyCode(const QString& code);
    bool showAutomaticOption() const { return m_showAutomatic; }
    void setShowAutomaticOption(bool show);
    bool hasAutomaticFlag() const { return m_hasAutomaticFlag; }
    void setHasAutomaticFlag(bool given);
    bool isAutomatic() const { return m_isAutomatic; }
    void setIsAutomatic(bool automatic);
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);

    QVariantList sections() const;
    QVariantList items() const;
    bool showsAutomaticRow() const { return m_showAutomatic && m_search.isEmpty(); }
    bool automaticChecked() const { return m_hasAutomaticFlag && m_isAutomatic; }
    bool isChecked(const QString& code) const;
    QString deviceCurrencyCode() const;

    Q_INVOKABLE void chooseCurrency(const QString& code);
    Q_INVOKABLE void chooseAutomatic();

signals:
    void selectionChanged();
    void sectionsChanged();
    // The caller's bindings: the code, and the automatic flag when one was handed in.
    void currencyChosen(const QString& code);
    void automaticChosen(bool automatic);
    void dismissRequested();

private:
    void writeBasePreferences(bool automatic, const QString& code);

    QString m_selected;
    bool m_showAutomatic = false;
    bool m_hasAutomaticFlag = false;
    bool m_isAutomatic = false;
    QString m_search;
};
