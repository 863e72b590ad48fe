#include <gtest/gtest.h>

#include "Models/FinanceTransaction.h"
#include "Support/EditorFixture.h"
#include "Support/FormatLocale.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Styling/ServicesLookup.h"

// An existing movement opened for editing can be saved as it is in locales whose marks are
// neither "." nor ",", and its amount stays the same.
TEST_F(EditorFixture, AnExistingAmountSavesUnchangedInLocalesWithOtherMarks)
{
    auto* account = add(new FinanceAccount({ .name = QStringLiteral("Débito"), .type = AccountType::debit, .currencyCode = QStringLiteral("MXN") }));
    for (const char* locale : { "fr_FR", "de_CH", "ar_EG", "en_IN", "es_MX" }) {
        const testing_support::FormatLocale format(locale);
        auto* t = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 12345.5,
            .account = account }));
        ASSERT_TRUE(context().save());
        AddTransactionViewModel vm(context(), settings, { .transactionToEdit = t });
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        EXPECT_TRUE(vm.canSave()) << locale << ": \"" << vm.amountString.toStdString() << "\"";
        ASSERT_TRUE(vm.executeSaveTransaction()) << locale;
        EXPECT_EQ(t->totalAmount, 12345.5) << locale;
    }
}
