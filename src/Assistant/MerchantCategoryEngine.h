#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QVector>

#include "Platform/Store/StoreError.h"

class MerchantCategoryRule;
class ModelContext;
class TransactionCategory;

// Files a purchase's merchant under one of the user's categories: the rules the user taught,
// then built-in topics of common merchants, then the expense categories' own names. Keywords
// and patterns match whole words of the cleaned text ("max" is not found in "maxi"). Reads the
// caller's context afresh on every call and keeps nothing; the built-in topics are a constant
// table. Main thread only.
class MerchantCategoryEngine {
public:
    struct Resolution {
        TransactionCategory* category = nullptr;
        // True whenever a category is returned, also for a topic or name guess.
        bool isKnownRule = false;
    };
    struct SaveResult {
        bool saved = false;
        // Why nothing was stored: a pattern too short, or the store's refusal.
        QString error;
        MerchantCategoryRule* rule = nullptr;
        // Movements filed under the category by this save.
        int refiled = 0;
    };

    // The one name form (`Text::nameKey`): form C, diacritics and case folded, trimmed.
    static QString cleanMerchantString(const QString& text);
    // Shortest pattern, in characters after cleaning, that a rule may have.
    static constexpr int minimumPatternLength = 3;

    static Resolution resolveCategory(const std::optional<QString>& merchant, ModelContext& context);
    // The merchant first; when it finds nothing, the category word that came with a Wallet
    // purchase, through the topics' Wallet words and the category names.
    static Resolution resolveWalletCategory(const std::optional<QString>& walletCategory, const std::optional<QString>& merchant,
        ModelContext& context);

    // Stores the rule (or gives the existing rule of the same pattern the new category) and files
    // the uncategorised or waiting expenses of that merchant under the category. One save; a
    // failed save rolls the context back and is reported; a saved one runs the data-changed hook.
    static SaveResult saveRule(const QString& merchantPattern, TransactionCategory& category, ModelContext& context);
    // The same changes without the save (the caller saves them with its own); `saved` stays false.
    static SaveResult stageRule(const QString& merchantPattern, TransactionCategory& category, ModelContext& context);
    // Movements the rule filed keep their category. False (rolled back) when the save failed.
    static bool deleteRule(MerchantCategoryRule& rule, ModelContext& context, StoreError* error = nullptr);

private:
    static QVector<TransactionCategory*> expenseCategories(ModelContext& context);
};
