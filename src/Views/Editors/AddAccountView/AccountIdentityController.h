#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "Models/StoredEnumerations.h"
#include "Views/Editors/AddAccountView/AccountEditorSection.h"

class FinanceAccount;
struct AddAccountInputs;

// Who the account is: its name, type, colour, icon and currency, its default and hidden marks,
// and what the form's colours and the type menu derive from them.
class AccountIdentityController : public AccountEditorSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddAccountViewModel.")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // The stored text of the type; QML hands back a menu entry's `type`.
    Q_PROPERTY(QString accountType READ accountTypeRaw WRITE setAccountTypeRaw NOTIFY accountTypeChanged)
    Q_PROPERTY(QString accountTypeName READ accountTypeName NOTIFY accountTypeChanged)
    Q_PROPERTY(QString colorHex READ colorHex WRITE setColorHex NOTIFY colorHexChanged)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QString currencyCode READ currencyCode WRITE setCurrencyCode NOTIFY currencyCodeChanged)
    Q_PROPERTY(bool isDefault READ isDefault WRITE setDefault NOTIFY isDefaultChanged)
    Q_PROPERTY(bool isHidden READ isHidden WRITE setHidden NOTIFY isHiddenChanged)
    Q_PROPERTY(bool darkMode READ darkMode WRITE setDarkMode NOTIFY darkModeChanged)
    Q_PROPERTY(bool isDarkBackground READ isDarkBackground NOTIFY isDarkBackgroundChanged)
    Q_PROPERTY(QColor dynamicForegroundColor READ dynamicForegroundColor NOTIFY dynamicForegroundColorChanged)
    Q_PROPERTY(QStringList accountTypes READ accountTypes CONSTANT)
    // { type, text, chosen } in the menu's order.
    Q_PROPERTY(QVariantList typeMenu READ typeMenu NOTIFY typeMenuChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY currencySymbolChanged)
    Q_PROPERTY(int selectedSwatch READ selectedSwatch NOTIFY selectedSwatchChanged)

public:
    explicit AccountIdentityController(AddAccountViewModel& editor);

    // What the opener passed, else the edited account's values (at construction).
    void seed(const AddAccountInputs& inputs);
    // The edited account's values, or a new account's from the opener (on appearance).
    void load(const FinanceAccount& account);
    void loadNew(const AddAccountInputs& inputs);

    QString name() const { return m_name; }
    void setName(const QString& value);
    AccountType accountType() const { return m_accountType; }
    // A new type puts "0" back into its main amount when that is empty.
    void setAccountType(AccountType type);
    QString accountTypeRaw() const { return m_accountType.rawValue(); }
    void setAccountTypeRaw(const QString& raw);
    QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString& value);
    QString icon() const { return m_icon; }
    void setIcon(const QString& value);
    QString currencyCode() const { return m_currencyCode; }
    void setCurrencyCode(const QString& value);
    bool isDefault() const { return m_isDefault; }
    void setDefault(bool value);
    bool isHidden() const { return m_isHidden; }
    void setHidden(bool value);
    bool darkMode() const { return m_darkMode; }
    void setDarkMode(bool value);

    bool isDarkBackground() const;
    QColor dynamicForegroundColor() const;
    static QStringList accountTypes();
    QVariantList typeMenu() const;
    QString currencySymbol() const;
    int selectedSwatch() const;
    QString accountTypeName() const { return accountTypeDisplayName(m_accountType); }
    static QString accountTypeDisplayName(AccountType type);

signals:
    void nameChanged();
    void accountTypeChanged();
    void colorHexChanged();
    void iconChanged();
    void currencyCodeChanged();
    void isDefaultChanged();
    void isHiddenChanged();
    void darkModeChanged();
    void isDarkBackgroundChanged();
    void dynamicForegroundColorChanged();
    void typeMenuChanged();
    void currencySymbolChanged();
    void selectedSwatchChanged();

private:
    QString m_name;
    AccountType m_accountType = AccountType::debit;
    QString m_colorHex = QStringLiteral("#34C759");
    QString m_icon = QStringLiteral("creditcard.fill");
    QString m_currencyCode;
    bool m_isDefault = false;
    bool m_isHidden = false;
    bool m_darkMode = false;
};
