/*
 * Checks the Spanish screen description that DashboardScreenContext builds from a
 * DashboardDerivedInput, and its hand-off to AssistantInputState. A test takes an input from the
 * fixture, usually lets recompute fill its figures, then edits single fields or records and builds
 * the text again. Because the text is built anew on each call from the input and the live records,
 * edits made after recompute show up without a save. Long expectations are compared as whole
 * blocks, so a missing or additional line fails as well as a wrong figure. Amounts and dates are
 * expected as the active format locale writes them.
 */
#include "Views/Movements/DashboardDerivedFixture.h"

#include "Platform/Clock.h"
#include "Views/Movements/DashboardScreenContext.h"
#include "Views/Styling/AssistantInputState.h"

using namespace DashboardScreenContext;

namespace {

// A separator of 55 equals signs that carries its own line break, so header can place it directly
// before and after its two title lines.
const QString rule = QString(55, QLatin1Char('=')) + QLatin1Char('\n');

// Builds the expected opening of a description. The label appears twice, in capitals in the title
// and as given in the instruction, so "Compromisos" is expected as 'COMPROMISOS' first and
// 'Compromisos' later. The result ends with a blank line, so the next block follows without a
// separator of its own.
QString header(const QString& label, const QString& period)
{
    return rule + QStringLiteral("VISTA ACTIVA EN PANTALLA DE INICIO: '") + label.toUpper() + QStringLiteral("'\n")
        + QStringLiteral("Periodo visible en el selector: ") + period + QLatin1Char('\n') + rule
        + QStringLiteral("• IMPORTANTE PARA LA IA: El usuario tiene seleccionada la vista '") + label
        + QStringLiteral("'. Explica ÚNICAMENTE los datos visibles de esta vista usando EXACTAMENTE los nombres y etiquetas que "
                         "aparecen en la interfaz. NO mezcles datos ni términos de la otra vista.\n\n");
}

// The text between two headings (or to the end), for comparing one block.
QString block(const QString& text, const QString& from, const QString& to = {})
{
    const qsizetype start = text.indexOf(from);
    if (start < 0)
        return QStringLiteral("<missing %1>").arg(from);
    const qsizetype end = to.isEmpty() ? -1 : text.indexOf(to, start);
    // When the closing heading is absent the block runs to the end of the text, so a comparison
    // then fails with the surplus text in view.
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

} // namespace

// Pins the complete text for a store without data. Zero figures are still written as $0.00, while
// the parts that depend on data are left out.
TEST_F(DashboardDerivedFixture, ContextOfAnEmptyStoreUnderCash)
{
    auto in = input();
    recompute(in);
    const auto text = dashboardScreenContextText(in);
    ASSERT_TRUE(text);
    // The comparison covers the whole text, so it also proves absence: no accumulated card debt
    // line, no list of recent movements, no expanded carousel note and no alerts.
    const QString expected = header(QStringLiteral("Dinero en mano"), QStringLiteral("Junio 2026"))
        + QStringLiteral(
            "• TARJETA PRINCIPAL EN PANTALLA: Resumen General ('Todas las Cuentas')\n"
            "  - TÍTULO PRINCIPAL VISIBLE: 'Disponible en cuentas'\n"
            "  - CIFRA PRINCIPAL VISIBLE: $0.00 (Dinero líquido total disponible hoy en cuentas bancarias, débito, efectivo y "
            "billeteras digitales)\n"
            "  - ETIQUETA SECUNDARIA VISIBLE: 'Libre de deuda': $0.00 (Monto que te quedaría en cuentas tras liquidar toda la deuda "
            "de tus tarjetas de crédito)\n"
            "  - COLUMNA DE MOVIMIENTOS DEL MES (IZQUIERDA):\n"
            "    * Etiqueta 'Entradas de dinero' (flecha verde): $0.00 (Dinero real efectivamente cobrado o depositado este mes)\n"
            "    * Etiqueta 'Salidas de dinero' (flecha roja): $0.00 (Dinero real efectivamente pagado o salido de tus cuentas "
            "bancarias/efectivo este mes)\n"
            "  - NOTA CLAVE: En 'Dinero en mano', las compras que hiciste con tarjeta de crédito aún no restan tus cuentas; solo "
            "restarán cuando realices el pago de la tarjeta (lo cual contará como 'Salida de dinero').\n"
            "\n• SECCIÓN INFERIOR DE MOVIMIENTOS:\n"
            "  - Estado: Pestaña inferior contraída.\n"
            "  - Modo del filtro de movimientos: 'Dinero en mano'.\n"
            "  - Filtrado por cuenta: Todas las cuentas.\n");
    EXPECT_EQ(*text, expected);
}

// Covers both outcomes of the hand-off. While another view covers the home screen, or its tab is
// inactive, no text is produced and the stored description stays; otherwise the description is
// replaced.
TEST_F(DashboardDerivedFixture, TheGuardLeavesThePreviousContext)
{
    auto* cuenta = account(QStringLiteral("Débito"), AccountType::debit);
    save();
    const std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    struct Case {
        const char* name;
        std::function<void(DashboardDerivedInput&)> change;
    };
    // Each entry breaks one condition on an otherwise usable input. The unmodified input further
    // down does produce a text, which shows that the single change is what stops it.
    const Case cases[] = {
        { "home tab not active", [](auto& in) { in.isTabActive = false; } },
        { "category expenses open", [](auto& in) { in.showingCategoryExpenses = true; } },
        { "budgets open", [](auto& in) { in.showingBudgets = true; } },
        { "account detail open", [&](auto& in) { in.selectedAccountForDetail = cuenta; } },
    };
    // Seeds a description from another screen. Without it an untouched state and a wrongly cleared
    // one would look alike, and the reported context read in the loop might hold no value to
    // dereference.
    assistantInput->updateScreenContext(QStringLiteral("Ajustes"), 4, QStringLiteral("antes"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh input per case keeps the changes from adding up, so a later case cannot pass
        // because of an earlier one.
        auto in = input();
        c.change(in);
        EXPECT_FALSE(dashboardScreenContextText(in));
        EXPECT_FALSE(updateDashboardScreenContext(*assistantInput, in, *assistantInput));
        EXPECT_EQ(assistantInput->currentScreenContext().visibleSummary, QStringLiteral("antes"));
        EXPECT_EQ(assistantInput->reportedScreenContext()->visibleSummary, QStringLiteral("antes"));
    }

    // The hand-off replaces the assistant's description with one under the home screen's name, on tab 0.
    Clock::advance(60);
    const auto in = input();
    ASSERT_TRUE(updateDashboardScreenContext(*assistantInput, in, *assistantInput));
    const auto& assistant = assistantInput->currentScreenContext();
    EXPECT_EQ(assistant.screenName, QStringLiteral("Inicio (Dashboard Financiero)"));
    EXPECT_EQ(assistant.tabIndex, 0);
    // The text is built a second time from the same constant input, so equality shows that the
    // hand-off stores the description unaltered.
    EXPECT_EQ(assistant.visibleSummary, *dashboardScreenContextText(in));
    EXPECT_EQ(assistant.timestamp, Clock::now().timeIntervalSinceReferenceDate());
    const auto reported = assistantInput->reportedScreenContext();
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->screenName, assistant.screenName);
    EXPECT_EQ(reported->tabIndex, 0);
    EXPECT_EQ(reported->visibleSummary, assistant.visibleSummary);
}

// Uses an expanded list and expanded cards, which add the movement lines and the closing carousel
// note. The figures agree with each other: 4,000.00 in accounts less 2,000.00 of card debt gives
// the 2,000.00 shown as 'Libre de deuda'.
TEST_F(DashboardJune, GeneralSummaryUnderCash)
{
    auto in = input();
    in.isWhiteSectionExpanded = true;
    in.showExpandedCards = true;
    recompute(in);
    const QString text = *dashboardScreenContextText(in);
    EXPECT_TRUE(text.startsWith(header(QStringLiteral("Dinero en mano"), QStringLiteral("Junio 2026"))));
    EXPECT_TRUE(text.contains(QStringLiteral("  - TÍTULO PRINCIPAL VISIBLE: 'Disponible en cuentas'\n  - CIFRA PRINCIPAL VISIBLE: $4,000.00 (")));
    EXPECT_TRUE(text.contains(QStringLiteral("  - ETIQUETA SECUNDARIA VISIBLE: 'Libre de deuda': $2,000.00 (")));
    // The debt line has to stand directly before the month's column, which is why both are matched
    // in one string. With an empty store this line is not written.
    EXPECT_TRUE(text.contains(QStringLiteral("  - Deuda acumulada en tarjetas de crédito: $2,000.00\n  - COLUMNA DE MOVIMIENTOS DEL MES")));
    EXPECT_TRUE(text.contains(QStringLiteral("* Etiqueta 'Salidas de dinero' (flecha roja): $1,000.00 (")));
    // No closing heading is given, so this compares everything to the end of the text. Movements
    // run from newest to oldest; a transfer gets the ↔ sign, income a plus and an expense a minus.
    EXPECT_EQ(block(text, QStringLiteral("\n• SECCIÓN")),
        QStringLiteral("\n• SECCIÓN INFERIOR DE MOVIMIENTOS:\n"
                       "  - Estado: EXPANDIDA (el usuario está viendo la lista completa de movimientos).\n"
                       "  - Modo del filtro de movimientos: 'Dinero en mano'.\n"
                       "  - Filtrado por cuenta: Todas las cuentas.\n"
                       "  - Movimientos recientes visibles:\n"
                       "    * 25 jun: Pago Oro (Sin categoría) -> ↔$2,000.00\n"
                       "    * 20 jun: Bono (Sin categoría) -> +$500.00\n"
                       "    * 10 jun: Renta (Vivienda) -> -$1,000.00\n"
                       "\n• Detalle visual: El carrusel de tarjetas está expandido verticalmente.\n"));
}

// Checks the accrual wording and which input field feeds which line. Variable amounts are
// formatted from the input itself, so the test covers the text and not the engine's arithmetic.
TEST_F(DashboardJune, GeneralSummaryUnderAccrual)
{
    // An expense dated after the pinned day of 15 June gives the month something still to be paid,
    // which the pending expense line needs.
    movement(QStringLiteral("Internet"), 300, at(2026, 6, 25), TransactionType::expense, debit);
    save();
    auto in = input();
    in.basis = AccountingBasis::accrual;
    // Range mode changes the period in the header from the month's name to the two end dates, here
    // '1 jun - 30 jun'.
    in.isDateRangeMode = true;
    in.startDate = at(2026, 6, 1);
    in.endDate = at(2026, 6, 30);
    recompute(in);
    // Both must be above zero, because a pending line is left out when its amount is zero and the
    // block below expects both lines.
    ASSERT_GT(in.pendingExpense, 0);
    ASSERT_GT(in.pendingIncome, 0);
    const QString text = *dashboardScreenContextText(in);
    const auto money = [](double v) { return amountText(v, QStringLiteral("MXN")); };
    EXPECT_TRUE(text.startsWith(header(QStringLiteral("Compromisos"), QStringLiteral("1 jun - 30 jun"))));
    EXPECT_EQ(block(text, QStringLiteral("• TARJETA PRINCIPAL"), QStringLiteral("\n• SECCIÓN")),
        QStringLiteral("• TARJETA PRINCIPAL EN PANTALLA: Resumen General ('Todas las Cuentas')\n"
                       "  - TÍTULO PRINCIPAL VISIBLE: 'Proyección de cierre'\n"
                       "  - CIFRA PRINCIPAL VISIBLE: ")
            + money(DashboardDerived::balance(in))
            + QStringLiteral(" (Resultado contable proyectado al finalizar el mes)\n"
                             "  - ETIQUETA 'Compromisos pendientes': -")
            + money(in.pendingExpense)
            + QStringLiteral(" (Gastos fijos, suscripciones o servicios programados que aún faltan por pagar este mes)\n"
                             "  - ETIQUETA 'Ingresos pendientes': +$500.00 (Nómina o cobros programados que aún faltan por entrar "
                             "este mes)\n"
                             "  - 'Balance Previsto a fin de mes': ")
            + money(in.currentLiquidity + in.pendingIncome - in.pendingExpense)
            + QStringLiteral("\n  - 'Patrimonio Neto': $2,000.00\n"
                             "  - COLUMNA DE MOVIMIENTOS DEL MES (IZQUIERDA):\n"
                             "    * Etiqueta 'Ingresos previstos' (flecha verde): $500.00 (Total de ingresos del mes: cobrados + por cobrar)\n"
                             "    * Etiqueta 'Gastos previstos' (flecha roja): ")
            + money(in.totalExpense)
            + QStringLiteral(" (Total de gastos del mes: pagados + compromisos fijos + compras con tarjeta de crédito en su fecha de "
                             "compra)\n"
                             "  - NOTA CLAVE: En 'Compromisos', Cofrelo contabiliza las compras con tarjeta de crédito en el momento en "
                             "que compraste y reserva el dinero de los gastos fijos para que sepas con cuánto dinero terminarás el "
                             "mes.\n"));
    EXPECT_TRUE(text.contains(QStringLiteral("  - Modo del filtro de movimientos: 'Compromisos'.\n")));

    // Nothing pending: neither pending line, and the forecast is the liquidity.
    in.pendingExpense = 0;
    in.pendingIncome = 0;
    in.currentLiquidity = 1234.5;
    const QString bare = *dashboardScreenContextText(in);
    EXPECT_FALSE(bare.contains(QStringLiteral("pendientes")));
    EXPECT_TRUE(bare.contains(QStringLiteral("  - 'Balance Previsto a fin de mes': $1,234.50\n")));
}

// Covers the card block with complete data, with a late payment and with the optional data
// missing. The records are changed in memory and the text is built again after each change.
TEST_F(DashboardJune, SelectedCreditCard)
{
    auto in = input();
    recompute(in);
    // Selecting an account swaps the general summary for that account's own block. It is set after
    // recompute, so the figures already held in the input are the ones described.
    in.activeDashboardAccount = oro;
    const QString cardBlock = QStringLiteral(
        "• TARJETA DE CUENTA SELECCIONADA EN PANTALLA: 'Oro' (Tarjeta de Crédito)\n"
        "  - Nombre visible: Oro\n"
        "  - Etiqueta 'Deuda actual' (saldo utilizado): $2,000.00\n"
        "  - Etiqueta 'Límite de crédito': $10,000.00\n"
        "  - Etiqueta 'Crédito disponible': $8,000.00\n"
        "  - 'Día de corte': día 5 de cada mes\n"
        "  - 'Fecha límite de pago': día 25 de cada mes\n"
        "  - 'Pago exigible para no generar intereses': $2,000.00\n");
    // A card's block does not depend on the accounting basis, so one expected text serves both.
    // Available credit is the limit less the debt: 10,000.00 - 2,000.00 = 8,000.00.
    for (AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
        in.basis = basis;
        EXPECT_EQ(block(*dashboardScreenContextText(in), QStringLiteral("• TARJETA DE CUENTA"), QStringLiteral("\n• SECCIÓN")), cardBlock);
    }
    // Part of it late: the payment is late, not one that avoids interest.
    OwedCardStatement& owed = in.currentOwed[oro->id];
    owed.amount = 2000;
    // A late amount above zero switches the wording: the line shows the full 2,000.00 that is due
    // and, within it, the 500.00 that is late along with the day since when.
    owed.lateAmount = 500;
    owed.lateSince = at(2026, 5, 25);
    const QString late = *dashboardScreenContextText(in);
    EXPECT_TRUE(late.contains(QStringLiteral("  - 'Pago atrasado' (pago exigible): $2,000.00, del que $500.00 está atrasado desde el 2026-05-25\n")))
        << late.toStdString();
    EXPECT_FALSE(late.contains(QStringLiteral("no generar intereses")));
    in.currentOwed.clear();

    // No limit, no days, no cached card data; a debt above the limit leaves no credit.
    oro->creditLimit = std::nullopt;
    oro->statementDay = std::nullopt;
    oro->paymentDay = std::nullopt;
    in.cachedCardData.clear();
    EXPECT_EQ(block(*dashboardScreenContextText(in), QStringLiteral("• TARJETA DE CUENTA"), QStringLiteral("\n• SECCIÓN")),
        QStringLiteral("• TARJETA DE CUENTA SELECCIONADA EN PANTALLA: 'Oro' (Tarjeta de Crédito)\n"
                       "  - Nombre visible: Oro\n"
                       "  - Etiqueta 'Deuda actual' (saldo utilizado): $2,000.00\n"
                       "  - Etiqueta 'Límite de crédito': $0.00\n"
                       "  - Etiqueta 'Crédito disponible': $0.00\n"));
    // A limit of 1,500.00 against a debt of 2,000.00 would give -500.00; the text stops at $0.00.
    oro->creditLimit = 1500;
    EXPECT_TRUE(dashboardScreenContextText(in)->contains(QStringLiteral("  - Etiqueta 'Crédito disponible': $0.00\n")));
}

// Shows where the two balances of a debit account come from and when the initial balance is
// written.
TEST_F(DashboardJune, SelectedDebitAccount)
{
    auto in = input();
    recompute(in);
    in.activeDashboardAccount = debit;
    // A lambda rather than a stored string, because the checks below change the input or the
    // account and need the text built anew.
    const auto cardBlock = [&] {
        return block(*dashboardScreenContextText(in), QStringLiteral("• TARJETA DE CUENTA"), QStringLiteral("\n• SECCIÓN"));
    };
    EXPECT_EQ(cardBlock(),
        QStringLiteral("• TARJETA DE CUENTA SELECCIONADA EN PANTALLA: 'Nómina' (Tarjeta de Débito)\n"
                       "  - Nombre visible: Nómina\n"
                       "  - Etiqueta 'Saldo disponible': $4,000.00\n"
                       "  - 'Saldo inicial': $5,000.00\n"));
    // Not cached: the engine's balance today. A cached figure is taken as it stands.
    in.cachedAccountBalances.clear();
    EXPECT_TRUE(cardBlock().contains(QStringLiteral("'Saldo disponible': $4,000.00\n")));
    // A figure that cannot follow from the account's movements, so finding it in the text proves
    // that the cache wins over the engine's balance.
    in.cachedAccountBalances[debit->id] = 123;
    EXPECT_TRUE(cardBlock().contains(QStringLiteral("'Saldo disponible': $123.00\n")));
    // An initial balance of zero drops its line. The test is for zero and not for positive, as the
    // -50 that follows is written with its sign.
    debit->initialBalance = 0;
    EXPECT_FALSE(cardBlock().contains(QStringLiteral("Saldo inicial")));
    debit->initialBalance = -50;
    EXPECT_TRUE(cardBlock().contains(QStringLiteral("  - 'Saldo inicial': -$50.00\n")));
    EXPECT_TRUE(dashboardScreenContextText(in)->contains(QStringLiteral("  - Filtrado por cuenta: Exclusivamente 'Nómina'.\n")));
}

// A selected account's figures and each movement are written in their account's currency;
// the summary's sums stay in the base currency.
TEST_F(DashboardJune, AccountFiguresInTheAccountsCurrency)
{
    auto* viajes = account(QStringLiteral("Viajes"), AccountType::debit, 100);
    viajes->currencyCode = QStringLiteral("USD");
    // The stored movement leaves 100.00 - 25.00 = 75.00 in the account. The same record is used
    // below as the one listed occurrence.
    auto* hotel = movement(QStringLiteral("Hotel"), 25, at(2026, 6, 12), TransactionType::expense, viajes);
    auto* travel = card(QStringLiteral("Travel"), 1000);
    travel->currencyCode = QStringLiteral("USD");
    movement(QStringLiteral("Vuelo"), 300, at(2026, 6, 2), TransactionType::expense, travel);
    save();
    auto in = input();
    recompute(in);
    // Replaces the list after recompute, so the hotel expense is the sole candidate for the recent
    // movements.
    in.virtualTransactions = { VirtualTransaction(hotel, hotel->date, std::nullopt) };
    // The locale puts a no-break space between the currency code and the amount. An ordinary space
    // in the expected text would not match.
    const QString nbsp = QStringLiteral("\u00A0");

    in.activeDashboardAccount = viajes;
    QString text = *dashboardScreenContextText(in);
    EXPECT_TRUE(text.contains(QStringLiteral("  - Etiqueta 'Saldo disponible': USD") + nbsp + QStringLiteral("75.00\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  - 'Saldo inicial': USD") + nbsp + QStringLiteral("100.00\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("    * 12 jun: Hotel (Sin categoría) -> -USD") + nbsp + QStringLiteral("25.00\n")));

    in.activeDashboardAccount = travel;
    text = *dashboardScreenContextText(in);
    EXPECT_TRUE(text.contains(QStringLiteral("  - Etiqueta 'Deuda actual' (saldo utilizado): USD") + nbsp + QStringLiteral("300.00\n")));
    // The card's limit of 1,000.00 less the 300.00 flight, both in the card's own currency.
    EXPECT_TRUE(text.contains(QStringLiteral("  - Etiqueta 'Crédito disponible': USD") + nbsp + QStringLiteral("700.00\n")));

    // With no account selected the general summary returns, and its main figure carries the base
    // currency's plain $ sign.
    in.activeDashboardAccount = nullptr;
    EXPECT_TRUE(dashboardScreenContextText(in)->contains(QStringLiteral("  - CIFRA PRINCIPAL VISIBLE: $")));
}

// Checks the filter by account, the order and the limit of six together. Eight entries belong to
// the debit account, so the two oldest, 'Gasto 1' and 'Gasto 2', drop out.
TEST_F(DashboardJune, MovementsAreTheNewestSixOfTheAccountInListOrder)
{
    auto* efectivo = account(QStringLiteral("Efectivo"), AccountType::cash);
    auto* deposito = movement(QStringLiteral("Depósito"), 300, at(2026, 6, 2), TransactionType::transfer, efectivo, debit);
    save();
    auto in = input();
    // Seven entries of the debit account in ascending date order (the engine's), around the others.
    for (int day = 1; day <= 7; ++day) {
        // Day, amount and title rise together: 'Gasto 1' falls on 3 June and 'Gasto 7' on 9 June,
        // so a wrong order or selection is visible in the output.
        auto* t = movement(QStringLiteral("Gasto %1").arg(day), day, at(2026, 6, day + 2), TransactionType::expense, debit);
        in.virtualTransactions.append(VirtualTransaction(t, t->date, std::nullopt));
    }
    // A transfer into the account, known only from the record's destination: not listed.
    in.virtualTransactions.prepend(VirtualTransaction(deposito, at(2026, 6, 9), std::nullopt));
    // The same transfer carrying the account as its own destination: listed, on the newest day
    // ahead of that day's expense, as the engine handed them over.
    VirtualTransaction carried(deposito, at(2026, 6, 9), std::nullopt);
    // The destination on the occurrence itself is what makes the transfer count for this account.
    // The date and title printed are also the occurrence's: the record says 2 June and 'Depósito'.
    carried.mockDestinationAccount = debit;
    carried.title = QStringLiteral("Depósito directo");
    // Index 2 puts it after the first transfer and 'Gasto 1', so ahead of 'Gasto 7', which has the
    // same date. Equal dates keep their list order, and it therefore comes out first.
    in.virtualTransactions.insert(2, carried);
    in.activeDashboardAccount = debit;

    const QString movements = block(*dashboardScreenContextText(in), QStringLiteral("  - Movimientos recientes"));
    EXPECT_EQ(movements,
        QStringLiteral("  - Movimientos recientes visibles:\n"
                       "    * 9 jun: Depósito directo (Sin categoría) -> ↔$300.00\n"
                       "    * 9 jun: Gasto 7 (Sin categoría) -> -$7.00\n"
                       "    * 8 jun: Gasto 6 (Sin categoría) -> -$6.00\n"
                       "    * 7 jun: Gasto 5 (Sin categoría) -> -$5.00\n"
                       "    * 6 jun: Gasto 4 (Sin categoría) -> -$4.00\n"
                       "    * 5 jun: Gasto 3 (Sin categoría) -> -$3.00\n"));

    // An account with no entry: no heading.
    in.activeDashboardAccount = oro;
    EXPECT_FALSE(dashboardScreenContextText(in)->contains(QStringLiteral("Movimientos recientes")));
}

TEST_F(DashboardJune, OnlyTheThreeNewestAlerts)
{
    // Created out of date order, so neither insertion order nor its reverse gives the expected
    // result. Sorted from the newest, 'Primera' of 1 June is the fourth and is dropped.
    alert(QStringLiteral("Tercera"), at(2026, 6, 3));
    alert(QStringLiteral("Primera"), at(2026, 6, 1));
    alert(QStringLiteral("Cuarta"), at(2026, 6, 4));
    alert(QStringLiteral("Segunda"), at(2026, 6, 2));
    save();
    auto in = input();
    // Matching the end of the text also fixes the alerts as its last block.
    EXPECT_TRUE(dashboardScreenContextText(in)->endsWith(QStringLiteral("\n• Alertas activas visibles: Cuarta; Tercera; Segunda\n")));
}

// English app language: the basis label and "Sin categoría" follow it, as do the title and
// period; the rest stays Spanish, and amounts and dates follow the device locale.
TEST_F(DashboardJune, EnglishAppLanguage)
{
    // Set before the text is built, since the labels are looked up in the app language. The format
    // locale is untouched, which is why '20 jun' below stays next to 'Uncategorized'.
    appLanguage.setLanguage(AppLanguage::English);
    auto in = input();
    recompute(in);
    const QString text = *dashboardScreenContextText(in);
    EXPECT_TRUE(text.startsWith(header(QStringLiteral("Cash on Hand"), QStringLiteral("June 2026"))));
    EXPECT_TRUE(text.contains(QStringLiteral("VISTA ACTIVA EN PANTALLA DE INICIO: 'CASH ON HAND'\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  - TÍTULO PRINCIPAL VISIBLE: 'Available in Accounts'\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  - Modo del filtro de movimientos: 'Cash on Hand'.\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("    * 20 jun: Bono (Uncategorized) -> +$500.00\n")));
    in.basis = AccountingBasis::accrual;
    EXPECT_TRUE(dashboardScreenContextText(in)->contains(QStringLiteral("VISTA ACTIVA EN PANTALLA DE INICIO: 'COMMITMENTS'\n")));
}

// Runs without the dashboard fixture, so it pins the clock and chooses the format locale itself.
TEST(DashboardContextText, AmountAndDateTexts)
{
    testing_support::PinnedClock clock;
    {
        testing_support::FormatLocale locale("es_MX");
        EXPECT_EQ(amountText(1234.5, QStringLiteral("MXN")), QStringLiteral("$1,234.50"));
        // Values that are not finite are written as zero, so a failed calculation does not put
        // 'nan' or 'inf' into the description.
        EXPECT_EQ(amountText(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("MXN")), QStringLiteral("$0.00"));
        EXPECT_EQ(amountText(std::numeric_limits<double>::infinity(), QStringLiteral("USD")), QStringLiteral("$0.00"));
        EXPECT_EQ(movementDateText(Clock::now()), QStringLiteral("15 jun"));
    }
    testing_support::FormatLocale locale("en_US");
    EXPECT_EQ(amountText(1234.5, QStringLiteral("USD")), QStringLiteral("$1,234.50"));
    // The order of day and month comes from the locale as well: '15 jun' before, 'Jun 15' here.
    EXPECT_EQ(movementDateText(Clock::now()), QStringLiteral("Jun 15"));
}
