/*
 * Holds the account's identity fields and derives the menu, swatch and foreground colour from them
 * on each read. The fields are filled first by seed and later by load or loadNew, which overwrite
 * what was seeded. Those three only assign, so the caller has to refresh afterwards. The setters
 * store the value and then report the change, which makes the editor re-read its sections.
 */
#include "Views/Editors/AddAccountView/AccountIdentityController.h"

#include <QVariantMap>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/AppSettings.h"
#include "UI/HexColor.h"
#include "Views/Editors/AddAccountView/AccountAmountsController.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Styling/ServicesLookup.h"

AccountIdentityController::AccountIdentityController(AddAccountViewModel& editor)
    : AccountEditorSection(editor)
    , m_currencyCode(Currency::deviceCurrencyCode())
{
}

void AccountIdentityController::seed(const AddAccountInputs& inputs)
{
    const FinanceAccount* a = inputs.accountToEdit;
    // An empty name counts as not given, so the edited account's name is used.
    if (!inputs.initialName.isEmpty())
        m_name = inputs.initialName;
    else if (a)
        m_name = a->name;
    // Here the edited account comes first; the opener's type counts only for a new account.
    m_accountType = a ? a->type() : inputs.initialType;
    // Presence decides, not content: a colour that is set but empty still goes before the
    // account's. The icon below works the same way.
    if (inputs.initialColorHex)
        m_colorHex = *inputs.initialColorHex;
    else if (a)
        m_colorHex = a->colorHex;
    if (inputs.initialIcon)
        m_icon = *inputs.initialIcon;
    else if (a)
        m_icon = a->icon;
}

void AccountIdentityController::load(const FinanceAccount& a)
{
    // Every stored field but the dark mode flag is replaced, including a name or colour the opener
    // had passed to seed.
    m_name = a.name;
    m_accountType = a.type();
    m_colorHex = a.colorHex;
    m_icon = a.icon;
    m_isDefault = a.isDefault;
    m_isHidden = a.isHidden;
    m_currencyCode = a.currencyCode;
}

void AccountIdentityController::loadNew(const AddAccountInputs& inputs)
{
    // A new account starts in the app's base currency instead of the device's.
    m_currencyCode = ServicesLookup::settings(this).baseCurrencyCode();
    if (!inputs.initialName.isEmpty())
        m_name = inputs.initialName;
    m_accountType = inputs.initialType;
    // Unlike in seed, an empty icon or colour is skipped and the field keeps what it already
    // holds.
    if (inputs.initialIcon && !inputs.initialIcon->isEmpty())
        m_icon = *inputs.initialIcon;
    if (inputs.initialColorHex && !inputs.initialColorHex->isEmpty())
        m_colorHex = *inputs.initialColorHex;
}

void AccountIdentityController::setName(const QString& value)
{
    // There is no test for an equal value: the refresh runs each time, and the change tracker
    // decides which signals go out.
    m_name = value;
    formChanged();
}

void AccountIdentityController::setAccountType(AccountType type)
{
    // Choosing the current type again neither touches the amounts nor refreshes.
    if (type == m_accountType)
        return;
    // Stored before the amounts are asked to restore their zero, so whatever they read through the
    // editor already belongs to the new type.
    m_accountType = type;
    editor().amounts()->restoreInitialZeroIfEmpty();
    formChanged();
}

void AccountIdentityController::setAccountTypeRaw(const QString& raw)
{
    // An unknown text is ignored and the current type stays.
    if (const auto type = AccountType::fromRawValue(raw))
        setAccountType(*type);
}

void AccountIdentityController::setColorHex(const QString& value)
{
    m_colorHex = value;
    formChanged();
}

void AccountIdentityController::setIcon(const QString& value)
{
    m_icon = value;
    formChanged();
}

void AccountIdentityController::setCurrencyCode(const QString& value)
{
    m_currencyCode = value;
    formChanged();
}

void AccountIdentityController::setDefault(bool value)
{
    m_isDefault = value;
    formChanged();
}

void AccountIdentityController::setHidden(bool value)
{
    m_isHidden = value;
    formChanged();
}

void AccountIdentityController::setDarkMode(bool value)
{
    m_darkMode = value;
    formChanged();
}

bool AccountIdentityController::isDarkBackground() const
{
    // Dark mode decides alone; the account colour matters only in light mode, where a colour that
    // is not light also counts as dark.
    return m_darkMode || !HexColor::isLight(m_colorHex);
}

QColor AccountIdentityController::dynamicForegroundColor() const
{
    return isDarkBackground() ? QColor(Qt::white) : QColor(Qt::black);
}

QStringList AccountIdentityController::accountTypes()
{
    QStringList out;
    // Follows the order of allCases, which is independent of the type menu's order.
    for (AccountType type : AccountType::allCases())
        out.append(type.rawValue());
    return out;
}

QVariantList AccountIdentityController::typeMenu() const
{
    QVariantList out;
    for (AccountType type : AccountEditorLayout::typeMenuOrder())
        out.append(QVariantMap { { QStringLiteral("type"), type.rawValue() }, { QStringLiteral("text"), accountTypeDisplayName(type) },
            { QStringLiteral("chosen"), type == m_accountType } });
    return out;
}

QString AccountIdentityController::currencySymbol() const { return AccountEditorLayout::currencySymbol(m_currencyCode); }

int AccountIdentityController::selectedSwatch() const { return AccountEditorLayout::selectedSwatch(m_colorHex); }

QString AccountIdentityController::accountTypeDisplayName(AccountType type)
{
    switch (type) {
    case AccountType::cash: return loc("Efectivo");
    case AccountType::debit: return loc("Débito");
    case AccountType::credit: return loc("Crédito");
    case AccountType::loan: return loc("Préstamo");
    case AccountType::digital: return loc("Digital");
    case AccountType::cashback: return loc("Cashback");
    }
    return {};
}

#include "moc_AccountIdentityController.cpp"
