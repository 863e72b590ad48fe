#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Models/FinanceAccount.h"
#include "Platform/AppSettings.h"
#include "Models/StoredEnumerations.h"
#include "Services/Import/Models/ImportRecords.h"

class ModelContext;

// An account a movements file may belong to, as the screens list it.
struct ImportAccountChoice {
    QUuid id;
    QString name;
    AccountType type = AccountType::debit;
    // A stored account's own; a new account's default otherwise.
    QString currencyCode = QStringLiteral("MXN");
};

// Which account a file's movements go into: the stored accounts, then "Crear cuenta" with
// the new account's name, kind and currency (the file's own when its currency cells name one,
// else the base currency, until the person picks another). The account the same file layout went into last is
// chosen at first; without one nothing is (index -1) and the picker is not ready until the
// person picks, unless no stored account is listed and a new one is the only choice.
class ImportAccountPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the import screens.")
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    // The options as the list shows them: each stored account's name with its currency beside it.
    Q_PROPERTY(QStringList optionTexts READ optionTexts NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    Q_PROPERTY(bool createsAccount READ createsAccount NOTIFY changed)
    Q_PROPERTY(QString newAccountName READ newAccountName WRITE setNewAccountName NOTIFY changed)
    Q_PROPERTY(bool newAccountIsCard READ newAccountIsCard WRITE setNewAccountIsCard NOTIFY changed)
    Q_PROPERTY(QString newAccountCurrency READ newAccountCurrency NOTIFY changed)
    // The shared currency picker, opened for the new account's currency.
    Q_PROPERTY(bool showingCurrencyPicker READ showingCurrencyPicker WRITE setShowingCurrencyPicker NOTIFY changed)
public:
    explicit ImportAccountPicker(QObject* parent = nullptr);

    // The visible accounts of the store, the default one first; the review placeholder is
    // never one.
    static QList<ImportAccountChoice> visibleAccounts(ModelContext& context);
    // Lists `accounts` with nothing chosen ("Crear cuenta" when the list is empty).
    void setAccounts(const QList<ImportAccountChoice>& accounts);
    // Lists the store's visible accounts, proposes a new account's name no account has, and
    // chooses the account a file with this header row went into last (as `settings` noted).
    // A new account's currency starts as the base currency of `settings`.
    void load(ModelContext& context, const QStringList& headers, const AppSettings& settings);
    // The file's currency cells (blank for a row without one): their one currency becomes the
    // new account's, several or none leave it the base currency; a currency the person picked
    // stays.
    void setFileCurrencies(const QStringList& cells);

    // A fingerprint of a header row; empty for none (a file without one).
    static QString layoutKey(const QStringList& headers);
    // The account of the last import of the layout, and its note after an import.
    static std::optional<QUuid> rememberedAccount(const AppSettings& settings, const QString& layoutKey);
    static void remember(AppSettings& settings, const QString& layoutKey, const QUuid& accountId);
    // Layouts noted at most: the one used longest ago is forgotten first.
    static constexpr qsizetype maxRememberedLayouts = AppSettings::maxImportLayouts;
    // After an import into the chosen account: notes it for the file's layout (a new account
    // is found by its name).
    void rememberChoice(ModelContext& context, AppSettings& settings) const;

    QStringList options() const;
    // "Banco Nómina · MXN", ..., then "Crear cuenta".
    QStringList optionTexts() const;
    int index() const { return m_index; }
    void setIndex(int index);
    bool createsAccount() const { return m_index == int(m_accounts.size()); }
    const QString& newAccountName() const { return m_newAccountName; }
    void setNewAccountName(const QString& name);
    bool newAccountIsCard() const { return m_newAccountIsCard; }
    // The person's pick of the new account's kind, which no proposal changes afterwards.
    void setNewAccountIsCard(bool card);
    // The kind the file's reading proposes for a new account: positive amounts read as charges
    // make a card's statement, else a debit account's; a kind the person picked stays.
    void proposeNewAccountIsCard(bool card);
    const QString& newAccountCurrency() const { return m_newAccountCurrency; }
    bool showingCurrencyPicker() const { return m_showingCurrencyPicker; }
    void setShowingCurrencyPicker(bool showing);
    // The person's pick in the currency picker: the new account's currency, and the picker closes.
    Q_INVOKABLE void pickCurrency(const QString& code);
    // The chosen account is a card's: its positive amounts are charges.
    bool choosesCard() const;
    // Whether a file's positive amounts are charges in the chosen account until the person
    // says: a card's are; a debit, cash or savings account's are money in unless the file names
    // a card. With no account chosen yet, and for a new account whose kind is only proposed
    // (from it), `fileConvention`.
    bool readsPositivesAsCharges(bool fileConvention, bool fileNamesCard) const;
    // An account is chosen, and a new account has its name.
    bool isReady() const;
    // The chosen account's name, or the new account's.
    QString chosenName() const;
    // The currency the chosen account (or the new one) keeps its amounts in.
    QString chosenCurrency() const;
    // The chosen account into the batch that writes the file.
    void applyTo(ImportBatch& batch) const;

signals:
    void changed();

private:
    const ImportAccountChoice* chosen() const;
    // The currency a new account starts with while the person has picked none.
    void proposeCurrency();

    QList<ImportAccountChoice> m_accounts;
    int m_index = 0;
    QString m_layoutKey;
    QString m_newAccountName;
    bool m_newAccountIsCard = false;
    bool m_kindPicked = false;
    QString m_baseCurrency = FinanceAccount::Params().currencyCode;
    std::optional<QString> m_fileCurrency;
    QString m_newAccountCurrency = m_baseCurrency;
    bool m_currencyPicked = false;
    bool m_showingCurrencyPicker = false;
};
