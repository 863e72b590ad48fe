/*
 * Builds the currency sheet's rows from the catalogue, the search text and the current choice, and
 * carries out a tap on a row. Nothing is cached: sections() and items() are rebuilt on each read,
 * so every setter that affects them has to emit sectionsChanged(). A choice updates the model
 * first, then informs the caller, then writes preferences if an automatic flag was given, and asks
 * for dismissal last.
 */
#include "Views/FormComponents/CurrencyPickerModel.h"

#include <QVariantMap>

#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Views/FormComponents/FormComponentsLogging.h"
#include "Views/Styling/ServicesLookup.h"

CurrencyPickerModel::CurrencyPickerModel(QObject* parent)
    : QObject(parent)
{
}

QList<Currency> CurrencyPickerModel::filteredCurrencies(const QString& searchText)
{
    const QList<Currency>& all = Currency::allCurrencies();
    // Tested before trimming, so an untouched field lists everything while a field of spaces
    // reaches the second check and finds nothing. Without that check an empty query would match
    // every entry.
    if (searchText.isEmpty())
        return all;
    const QString query = searchText.trimmed();
    QList<Currency> out;
    if (query.isEmpty())
        return out;
    for (const Currency& c : all) {
        if (c.code.contains(query, Qt::CaseInsensitive) || c.name.contains(query, Qt::CaseInsensitive)
            || c.symbol.contains(query, Qt::CaseInsensitive))
            out.append(c);
    }
    return out;
}

void CurrencyPickerModel::setSelectedCurrencyCode(const QString& code)
{
    if (m_selected == code)
        return;
    m_selected = code;
    emit selectionChanged();
    // The check marks are stored inside the rows, so a new selection also makes the sections
    // stale.
    emit sectionsChanged();
}

void CurrencyPickerModel::setShowAutomaticOption(bool show)
{
    if (m_showAutomatic == show)
        return;
    m_showAutomatic = show;
    emit sectionsChanged();
}

// The flag gates automaticChecked(), so switching it can move the check mark between the automatic
// row and a currency.
void CurrencyPickerModel::setHasAutomaticFlag(bool given)
{
    if (m_hasAutomaticFlag == given)
        return;
    m_hasAutomaticFlag = given;
    emit selectionChanged();
    emit sectionsChanged();
}

void CurrencyPickerModel::setIsAutomatic(bool automatic)
{
    if (m_isAutomatic == automatic)
        return;
    m_isAutomatic = automatic;
    emit selectionChanged();
    emit sectionsChanged();
}

void CurrencyPickerModel::setSearchText(const QString& text)
{
    if (m_search == text)
        return;
    m_search = text;
    // Also covers showsAutomaticRow(), which is false as soon as there is search text.
    emit sectionsChanged();
}

// While the automatic choice is in force no currency is checked, not even the device's own, which
// chooseAutomatic() has stored as the selected code.
bool CurrencyPickerModel::isChecked(const QString& code) const
{
    return !automaticChecked() && code == m_selected;
}

QString CurrencyPickerModel::deviceCurrencyCode() const
{
    return Currency::deviceCurrencyCode();
}

QVariantList CurrencyPickerModel::sections() const
{
    // Takes the half-open range from..to and stops at the end of the list, so a range that is too
    // long is harmless.
    const auto rows = [this](const QList<Currency>& list, qsizetype from, qsizetype to) {
        QVariantList out;
        for (qsizetype i = from; i < to && i < list.size(); ++i) {
            const Currency& c = list.at(i);
            out.append(QVariantMap { { QStringLiteral("code"), c.code }, { QStringLiteral("name"), c.name },
                { QStringLiteral("symbol"), c.symbol }, { QStringLiteral("flag"), c.flag },
                { QStringLiteral("checked"), isChecked(c.code) } });
        }
        return out;
    };
    const auto section = [](const QString& header, const QVariantList& list) {
        return QVariantMap { { QStringLiteral("header"), header }, { QStringLiteral("rows"), list } };
    };
    if (!m_search.isEmpty()) {
        const QList<Currency> found = filteredCurrencies(m_search);
        return { section({}, rows(found, 0, found.size())) };
    }
    const QList<Currency>& all = Currency::allCurrencies();
    // The split goes by position, not by code: with 5 popular codes, entries 0 to 4 form the first
    // section and the rest start at 5. The catalogue must therefore begin with the popular
    // currencies.
    const qsizetype popular = Currency::popularCodes().size();
    return { section(loc("Frecuentes"), rows(all, 0, popular)), section(loc("Todas las divisas"), rows(all, popular, all.size())) };
}

QVariantList CurrencyPickerModel::items() const
{
    QVariantList out;
    if (showsAutomaticRow()) {
        out.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("header") }, { QStringLiteral("header"), loc("Por Defecto") } });
        out.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("automatic") } });
    }
    for (const QVariant& v : sections()) {
        const QVariantMap section = v.toMap();
        const QString header = section.value(QStringLiteral("header")).toString();
        // Search results come in a section without a header, so they add currency items only.
        if (!header.isEmpty())
            out.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("header") }, { QStringLiteral("header"), header } });
        for (const QVariant& row : section.value(QStringLiteral("rows")).toList()) {
            QVariantMap item = row.toMap();
            item.insert(QStringLiteral("kind"), QStringLiteral("currency"));
            out.append(item);
        }
    }
    return out;
}

// The flag is cleared before the code is set, so the caller hears that automatic is off before it
// receives the new code. Choosing the currency already selected still emits currencyChosen() and
// dismissRequested(), since only the setters skip equal values.
void CurrencyPickerModel::chooseCurrency(const QString& code)
{
    if (m_hasAutomaticFlag) {
        setIsAutomatic(false);
        emit automaticChosen(false);
    }
    setSelectedCurrencyCode(code);
    emit currencyChosen(code);
    if (m_hasAutomaticFlag)
        writeBasePreferences(false, code);
    emit dismissRequested();
}

void CurrencyPickerModel::chooseAutomatic()
{
    // Read once, so the selection, the signal and the stored preference all carry the same code.
    const QString device = Currency::deviceCurrencyCode();
    if (m_hasAutomaticFlag) {
        setIsAutomatic(true);
        emit automaticChosen(true);
    }
    setSelectedCurrencyCode(device);
    emit currencyChosen(device);
    if (m_hasAutomaticFlag)
        writeBasePreferences(true, device);
    emit dismissRequested();
}

// Counts as a user customization even when the choice is automatic. The local settings receive
// only the two flags here; the code itself goes to the shared preferences.
void CurrencyPickerModel::writeBasePreferences(bool automatic, const QString& code)
{
    AppSettings& settings = ServicesLookup::settings(this);
    settings.setHasUserCustomizedCurrency(true);
    settings.setIsCurrencyAutomatic(automatic);
    // The local flags are already written at this point, so a missing app group loses only the
    // shared copy.
    if (!settings.hasAppGroup()) {
        qCWarning(lcFormComponents) << "The app-group preferences are not available; the base currency stays unshared";
        return;
    }
    settings.setSharedCurrencyAutomatic(automatic);
    settings.setSharedBaseCurrencyCode(code);
}

#include "moc_CurrencyPickerModel.cpp"
