/*
 * Checks how the home screen's figures become the prompt for the written analysis and how the
 * model's reply is stored. The fixture's data feeds a dashboard screen, summaryText turns that
 * screen into Spanish text, and runAIAnalysis sends the text through the finance service to a
 * scripted cloud client. Expected amounts are worked out from the same screen, so the tests don't
 * depend on fixed balances. The masking hook and the selected provider outlive a test, so TearDown
 * resets both.
 */
#include <gtest/gtest.h>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/FinanceAIService.h"
#include "Language/Currency.h"
#include "Models/AIProvider.h"
#include "Views/Home/Assistant/DashboardAIAnalysis.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The written analysis over a real store and home screen, with the cloud model's answer
// scripted.
class DashboardAIAnalysisTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        assistant.setCloudClient(&cloud);
        assistant.setSettings(settings);
        // Selects a cloud provider, so the service takes its requests to the scripted client set
        // above.
        prefs().setSelectedAIProvider(AIProviders::rawValue(AIProvider::Gemini));
    }
    void TearDown() override
    {
        // The analysis goes first, while the screen and the services it was handed still exist.
        analysis.reset();
        // An empty function removes the hook; left in place, it would mask amounts in later tests.
        Currency::setPrivacyMaskingHook({});
        prefs().setSelectedAIProvider(QString());
        FinanceDashboardFixture::TearDown();
    }
    // Each call builds a new analysis and gives it its service before the screen receives it.
    // Records must be saved before this call for the screen to show them.
    FinanceDashboardViewModel& show()
    {
        analysis = std::make_unique<DashboardAIAnalysis>();
        ServicesLookup::hand(*analysis, assistant);
        return showWith(*analysis);
    }
    // Collects the unbroken run of "- " lines right after `heading`, markers included: "H\n- a\n-
    // b\n\nc" with heading "H\n" gives "- a" and "- b". The heading must include its final
    // newline, or the first piece is empty and ends the loop. A missing heading and an empty
    // section both give an empty list.
    static QStringList linesAfter(const QString& summary, const QString& heading)
    {
        const qsizetype at = summary.indexOf(heading);
        if (at < 0)
            return {};
        QStringList lines = summary.mid(at + heading.size()).split(QLatin1Char('\n'));
        QStringList items;
        for (const QString& line : lines) {
            if (!line.startsWith(QLatin1String("- ")))
                break;
            items << line;
        }
        return items;
    }

    ScriptedCloudClient cloud;
    FinanceAIService assistant;
    std::unique_ptr<DashboardAIAnalysis> analysis;
};

TEST_F(DashboardAIAnalysisTest, CleaningRemovesFenceMarkersAndTrims)
{
    // The "json" tag is matched by case: "```JSON" loses only its backticks and keeps the word.
    // Markers inside a sentence are cut out without closing the gap, which leaves the double
    // spaces of the third case; only the ends are trimmed.
    const struct {
        const char* reply;
        const char* cleaned;
    } cases[] {
        { "```json\n{\"a\": 1}\n```", "{\"a\": 1}" },
        { "```JSON\n{\"a\": 1}\n```", "JSON\n{\"a\": 1}" },
        { "antes ```json medio ``` después", "antes  medio  después" },
        { "  \n sin marcas \n ", "sin marcas" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DashboardAIAnalysis::cleanAIResponse(QString::fromUtf8(c.reply)), QString::fromUtf8(c.cleaned)) << c.reply;
}

// The summary opens with the four figures and keeps its sections' headings, lists recent
// movements newest first (a future date first), at most 15, and carries real amounts while
// the screen hides them.
TEST_F(DashboardAIAnalysisTest, SummaryCarriesFiguresSectionsAndRecentMovements)
{
    auto* future = add(new FinanceTransaction(QStringLiteral("Viaje"), 1500, Date::now().addingTimeInterval(40 * 86400.0),
        TransactionType::expense, nullptr, debit));
    // Twenty movements, 1 to 20 January 2025, for 30 to 49 each: more than the limit of 15, so the
    // list has to be cut.
    for (int i = 0; i < 20; ++i)
        add(new FinanceTransaction(QStringLiteral("Café %1").arg(i), 30 + i, at(2025, 1, 1 + i), TransactionType::expense, nullptr, cash));
    ASSERT_TRUE(context().save());
    // Set before the screen is built, so the whole summary is made while amounts are hidden.
    Currency::setPrivacyMaskingHook([] { return true; });
    FinanceDashboardViewModel& screen = show();

    const QString summary = DashboardAIAnalysis::summaryText(screen);
    const QString code = screen.baseCurrencyCode();
    // The last argument asks for the real amount even though the hook says to mask.
    const auto money = [&code](double v) { return Currency::format(v, code, true); };
    // Recomputed here rather than read from the screen: 1000 in hand, 200 to come in and 300 to
    // pay would give 900.
    const double balance = screen.currentLiquidity() + screen.pendingIncome() - screen.pendingExpense();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Liquidez Real Actual (Dinero en bancos hoy): ") + money(screen.currentLiquidity())
        + QStringLiteral("\nIngresos Pendientes a cobrar este mes: ") + money(screen.pendingIncome())
        + QStringLiteral("\nGastos/Deudas Pendientes a pagar este mes: ") + money(screen.pendingExpense())
        + QStringLiteral("\nBalance Previsto a fin de mes (Flujo de caja libre): ") + money(balance)
        + QStringLiteral("\n\nDetalle de Gastos Fijos y Cuotas del mes:\n")))
        << qPrintable(summary);
    EXPECT_FALSE(summary.contains(Currency::mask));
    // This test adds no variable expense, so the heading itself must be absent, not just its
    // lines.
    EXPECT_FALSE(summary.contains(QStringLiteral("Previsiones de Gastos Variables")));

    const QStringList recent = linesAfter(summary, QStringLiteral("\nÚltimos 15 movimientos registrados recientemente:\n"));
    ASSERT_EQ(recent.size(), 15);
    EXPECT_TRUE(recent.first().contains(QStringLiteral(": Viaje (") + money(future->totalAmount) + QStringLiteral(") [Gasto]")))
        << qPrintable(recent.first());
    // The first entry is the future one, so this is the newest of the rest; it comes from the
    // fixture and is more recent than the January 2025 entries.
    EXPECT_TRUE(recent.at(1).contains(QStringLiteral(": Comida (")));
}

// Fixed expenses are listed from the period's occurrences; variable estimates get their own
// section only when there is one.
TEST_F(DashboardAIAnalysisTest, SummaryListsFixedExpensesAndVariableEstimates)
{
    add(new VariableRecurringExpense(QStringLiteral("Súper"), 900));
    ASSERT_TRUE(context().save());
    FinanceDashboardViewModel& screen = show();
    const QString summary = DashboardAIAnalysis::summaryText(screen);

    QStringList fixed;
    QStringList estimates;
    for (const VirtualTransaction& v : screen.virtualTransactions()) {
        const QString amount = Currency::format(v.amount, screen.baseCurrencyCode(), true);
        // Tested first, so an estimate never lands among the fixed expenses, even when it is an
        // expense too. Both lists keep the screen's order, which the comparisons below rely on.
        if (v.isVariableEstimate)
            estimates << QStringLiteral("- %1: %2 (previsión restante del mes)").arg(v.title, amount);
        else if (v.type == TransactionType::expense && (v.isFixed || v.currentInstallment))
            fixed << QStringLiteral("- %1: %2").arg(v.title, amount);
    }
    // linesAfter returns an empty list for a missing heading, so empty expectations would match a
    // summary that lacks the section.
    ASSERT_FALSE(fixed.isEmpty());
    ASSERT_FALSE(estimates.isEmpty());
    EXPECT_EQ(linesAfter(summary, QStringLiteral("\n\nDetalle de Gastos Fijos y Cuotas del mes:\n")), fixed);
    EXPECT_EQ(linesAfter(summary, QStringLiteral("\nPrevisiones de Gastos Variables (aún no confirmados, son estimaciones del usuario):\n")),
        estimates);
    EXPECT_FALSE(fixed.join(QLatin1Char('\n')).contains(QStringLiteral("Comida")));
}

// The answer replaces the stored analysis unchanged; a failure stores the fixed text; the
// analysing flag is up only while the request runs.
TEST_F(DashboardAIAnalysisTest, RunStoresTheAnswerOrTheFailureText)
{
    FinanceDashboardViewModel& screen = show();
    EXPECT_TRUE(analysis->aiAnalysis().startsWith(QStringLiteral("Toca aquí para solicitar a la IA")));
    QList<bool> analysing;
    // Reads the flag inside the handler, so the list holds its value at each change and not just
    // the last one.
    QObject::connect(analysis.get(), &DashboardAIAnalysis::isAnalyzingChanged, analysis.get(),
        [&] { analysing << analysis->isAnalyzing(); });
    int changes = 0;
    QObject::connect(analysis.get(), &DashboardAIAnalysis::aiAnalysisChanged, analysis.get(), [&] { ++changes; });

    // The reply keeps its code fence to show that it is stored as received, without going through
    // cleanAIResponse.
    cloud.analysis = CloudModelClient::Reply { QStringLiteral("```json\nTu liquidez es **sana**.\n```"), {}, std::nullopt };
    analysis->runAIAnalysis();
    // No wait is needed: the scripted client answers before runAIAnalysis returns.
    ASSERT_EQ(cloud.analysisRequests.size(), 1);
    EXPECT_EQ(cloud.analysisRequests.first(), DashboardAIAnalysis::summaryText(screen));
    EXPECT_EQ(analysis->aiAnalysis(), QStringLiteral("```json\nTu liquidez es **sana**.\n```"));
    EXPECT_EQ(prefs().financeAIAnalysis(), analysis->aiAnalysis());
    EXPECT_EQ(analysing, (QList<bool> { true, false }));

    // Only the error is filled in. Its text does not reach the user, who gets the fixed message
    // instead.
    cloud.analysis = CloudModelClient::Reply { {}, {}, QStringLiteral("sin conexión") };
    analysis->runAIAnalysis();
    EXPECT_EQ(analysis->aiAnalysis(), QStringLiteral("Hubo un error al conectar con la IA. Inténtalo más tarde."));
    EXPECT_FALSE(analysis->isAnalyzing());
    // One change per run, the answer and then the failure text; starting a run leaves the old text
    // in place.
    EXPECT_EQ(changes, 2);
}

} // namespace
