#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceAccount;
class MerchantCategoryRule;
class ModelContext;
class TransactionCategory;
class WalletCardMapping;

// The Wallet and shortcuts settings page: the card links (newest first) and the merchant
// category rules (newest first), the accounts and expense categories their sheets offer,
// the four sheets' state and what their choices write, and the shortcut guide. Every store
// change is one save; a failed one is rolled back, keeps its sheet open with the error and
// runs no hook.
class LinkedCardsSettingsViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // 0: "Tarjetas"; anything else: "Categorías".
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    // {id, title, linked, accountName, accountColor, badgeColor, badgeIcon}, newest first.
    Q_PROPERTY(QVariantList mappingRows READ mappingRows NOTIFY listsChanged)
    // {id, title, hasCategory, categoryName, categoryColor, badgeColor, badgeIcon}, newest first.
    Q_PROPERTY(QVariantList ruleRows READ ruleRows NOTIFY listsChanged)
    // {id, name, icon, colorHex}: accounts by name, neither hidden nor the review account.
    Q_PROPERTY(QVariantList accountOptions READ accountOptions NOTIFY listsChanged)
    // {id, name, icon, colorHex}: expense categories by name.
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY listsChanged)
    Q_PROPERTY(bool isShowingInstructions READ isShowingInstructions WRITE setShowingInstructions NOTIFY isShowingInstructionsChanged)
    // {number, title, desc}.
    Q_PROPERTY(QVariantList instructionSteps READ instructionSteps CONSTANT)
    // What the shortcut runs here, to copy.
    Q_PROPERTY(QString shortcutCommand READ shortcutCommand CONSTANT)
    // The card link sheet's mapping {id, name, accountId}; empty while it is closed.
    Q_PROPERTY(QVariantMap mappingToEdit READ mappingToEdit NOTIFY mappingToEditChanged)
    Q_PROPERTY(bool showingAddCardSheet READ showingAddCardSheet NOTIFY showingAddCardSheetChanged)
    // The rule sheet's rule {id, pattern (title case), categoryId}; empty while it is closed.
    Q_PROPERTY(QVariantMap ruleToEdit READ ruleToEdit NOTIFY ruleToEditChanged)
    Q_PROPERTY(bool showingAddRuleSheet READ showingAddRuleSheet NOTIFY showingAddRuleSheetChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appThemeColorChanged)

public:
    // Over the app's store.
    explicit LinkedCardsSettingsViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    explicit LinkedCardsSettingsViewModel(ModelContext& context, QObject* parent = nullptr);

    // --- Lists ---
    QList<WalletCardMapping*> mappings() const;
    QList<MerchantCategoryRule*> categoryRules() const;
    QList<FinanceAccount*> availableAccounts() const;
    // Categories whose stored type text is "gasto" in any letter case, by name.
    QList<TransactionCategory*> expenseCategories() const;
    QVariantList mappingRows() const;
    QVariantList ruleRows() const;
    QVariantList accountOptions() const;
    QVariantList categoryOptions() const;
    // Each word's first letter upper case, the rest lower case, whatever the locale.
    static QString titleCase(const QString& text);

    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);
    bool isShowingInstructions() const { return m_showingInstructions; }
    void setShowingInstructions(bool on);
    QVariantList instructionSteps() const;
    QString shortcutCommand() const;
    Q_INVOKABLE void copyShortcutCommand() const;
    QString errorMessage() const { return m_errorMessage; }
    Q_INVOKABLE void dismissError();
    QString appThemeColor() const;

    // "plus": the add sheet of the segment shown.
    Q_INVOKABLE void add();

    // --- Card link sheet ---
    QVariantMap mappingToEdit() const;
    Q_INVOKABLE void editMapping(const QString& mappingId);
    // Links the sheet's card to the account and closes it.
    Q_INVOKABLE bool selectMappingAccount(const QString& accountId);
    Q_INVOKABLE void dismissMappingSheet();

    // --- Add-card sheet ---
    bool showingAddCardSheet() const { return m_showingAddCardSheet; }
    // A trimmed name that is not empty and an offered choice.
    Q_INVOKABLE static bool canSave(const QString& text, const QString& choiceId);
    // A new link, or the link that already has this name (by name key), to the account.
    Q_INVOKABLE bool saveCard(const QString& name, const QString& accountId);
    Q_INVOKABLE void cancelAddCard();

    // --- Rule sheet ---
    QVariantMap ruleToEdit() const;
    Q_INVOKABLE void editRule(const QString& ruleId);
    Q_INVOKABLE bool selectRuleCategory(const QString& categoryId);
    Q_INVOKABLE void dismissRuleSheet();

    // --- Add-rule sheet ---
    bool showingAddRuleSheet() const { return m_showingAddRuleSheet; }
    // Through the categoriser: the pattern cleaned, an equal rule updated. A refused pattern
    // keeps the sheet open with the categoriser's message.
    Q_INVOKABLE bool saveRule(const QString& pattern, const QString& categoryId);
    Q_INVOKABLE void cancelAddRule();

    // --- Swipes ---
    Q_INVOKABLE bool deleteMapping(const QString& mappingId);
    Q_INVOKABLE bool unlinkMapping(const QString& mappingId);
    Q_INVOKABLE bool deleteRule(const QString& ruleId);

signals:
    void selectedTabChanged();
    void listsChanged();
    void isShowingInstructionsChanged();
    void mappingToEditChanged();
    void showingAddCardSheetChanged();
    void ruleToEditChanged();
    void showingAddRuleSheetChanged();
    void errorMessageChanged();
    void appThemeColorChanged();

private:
    void init();
    WalletCardMapping* mapping(const QString& id) const;
    MerchantCategoryRule* rule(const QString& id) const;
    FinanceAccount* offeredAccount(const QString& id) const;
    TransactionCategory* offeredCategory(const QString& id) const;
    // After a store write: the hook when it saved, else the error (the write rolled back).
    bool finish(bool saved, const QString& what);
    void setError(const QString& message);

    // Connected when the settings are first read.
    void followSettings(AppSettings& settings);

    QPointer<ModelContext> m_context;
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    int m_selectedTab = 0;
    bool m_showingInstructions = false;
    QUuid m_mappingToEdit;
    bool m_showingAddCardSheet = false;
    QUuid m_ruleToEdit;
    bool m_showingAddRuleSheet = false;
    QString m_errorMessage;
};
