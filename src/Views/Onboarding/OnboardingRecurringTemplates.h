#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "Models/StoredEnumerations.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"

class FinanceAccount;
class TransactionCategory;

// One suggested commitment of the recurring step: its chip and what the movement editor
// opens with. Titles and category names are Spanish text keys.
struct TemplateItem {
    QUuid id = QUuid::createUuid();
    QString emoji;
    QString title;
    TransactionType type = TransactionType::expense;
    QString categoryName;
    QString categoryEmoji;
    QString categoryColorHex;
    int installments = 1;
};

// The category a template goes with: a stored one, or the values of one to create.
struct TemplateCategoryMatch {
    TransactionCategory* existing = nullptr;
    NewCategoryValues create {};
};

namespace OnboardingRecurringTemplates {

// The fifteen templates in chip order, with fresh ids.
QList<TemplateItem> all();

// `categories` and `accounts` in store order; "first" is the first in that order.
// An exact name (letter case ignored, accents kept) of the template's type, in the app's
// language or in Spanish; else a category of the title's keyword group; else a new one.
TemplateCategoryMatch matchOrCreateCategory(const TemplateItem& item, const QList<TransactionCategory*>& categories);
// The account a movement of `type` starts from; null without accounts.
FinanceAccount* matchAccount(TransactionType type, const QList<FinanceAccount*>& accounts);
// The first expense category, for a blank fixed expense.
TransactionCategory* firstExpenseCategory(const QList<TransactionCategory*>& categories);

} // namespace OnboardingRecurringTemplates
