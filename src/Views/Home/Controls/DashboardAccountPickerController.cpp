/*
 * Builds the rows of the account picker and carries out the choice made in it. refresh works in
 * two stages: a key over the figures' texts and the selection decides whether to build at all,
 * then each row is compared with what it showed before, so unchanged rows are reused. A choice
 * writes the carousel position to the screen, whose carouselChanged signal is connected to
 * refresh, where the selected row is marked again.
 */
#include "Views/Home/Controls/DashboardAccountPickerController.h"

#include <algorithm>
#include <cmath>

#include <QVariantMap>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Layout/DashboardLayoutController.h"
#include "Views/Styling/ServicesLookup.h"

double DashboardAccountPickerController::panelWidthFor(double containerWidth)
{
    // Leaves 48 free beside the panel until it reaches 300. Example: a container of 320 gives 272,
    // and one of 390 would give 342 and is held at 300.
    return std::min(300.0, containerWidth - 48);
}

double DashboardAccountPickerController::listHeightLimitFor(qsizetype accountCount)
{
    // The extra row is the one for all accounts. Example: 3 accounts give 4 * 52 + 30 = 238, while
    // 5 give 342 and are held at 320.
    return std::min(320.0, double(accountCount + 1) * rowHeight + 30);
}

QString DashboardAccountPickerController::figureText(const FinanceAccount& account, const CardFinancialData* figures)
{
    // The account's own figures are shown in its own currency.
    if (account.type() == AccountType::credit)
        return loc("Deuda: ") + Currency::format(figures ? figures->totalDebt : 0, account.currencyCode);
    return Currency::format(figures ? figures->balance : 0, account.currencyCode);
}

DashboardAccountPickerController::DashboardAccountPickerController(QObject* parent)
    : DashboardSection(parent)
{
    ServicesLookup::followLanguage(*this, [this] {
        // Clearing the key gets refresh past its early return; clearing the inputs stops it from
        // reusing rows written in the former language.
        m_rowsKey.clear();
        m_rowInputs.clear();
        refresh();
    });
}

void DashboardAccountPickerController::setContainerWidth(double width)
{
    // A NaN never equals the stored width, so without the finite test every such write would count
    // as a change.
    if (!std::isfinite(width) || m_containerWidth == width)
        return;
    m_containerWidth = width;
    emit sizeChanged();
}

void DashboardAccountPickerController::screenAttached(DashboardState* screen)
{
    // The key and inputs describe the former screen's rows. Without clearing them, an equal key on
    // the new screen would leave the old rows in place.
    m_rowsKey.clear();
    m_rowInputs.clear();
    if (screen) {
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::carouselChanged, &DashboardState::figuresChanged,
                 &DashboardState::preferencesChanged, &DashboardState::recomputed })
            connect(screen, changed, this, &DashboardAccountPickerController::refresh);
    }
    refresh();
}

void DashboardAccountPickerController::refresh()
{
    const DashboardState* s = screen();
    const double progress = s ? s->carouselProgress() : -1;
    const int index = DashboardLayoutController::cardIndex(progress);
    const qsizetype count = s ? s->sortedDashboardAccounts().size() : 0;
    // With no screen the count is 0, so this is false and the loop below never reaches the null
    // pointer.
    const bool active = progress >= -0.5 && index >= 0 && index < count;
    // The rows read the recompute's accounts and figures, the selection and the texts' key.
    QString key = figureTextsKey() + QLatin1Char('|') + QString::number(active ? index : -1);
    if (key == m_rowsKey)
        return;
    m_rowsKey = std::move(key);
    // A row whose account shows the same fields and figure in the same language is kept.
    QString environment = appQtLocale().name() + QLatin1Char('|') + QString::number(Currency::isPrivacyMaskingEnabled());
    if (environment != m_rowsEnvironment) {
        m_rowInputs.clear();
        m_rowsEnvironment = std::move(environment);
    }
    QVariantList rows;
    std::vector<RowInputs> inputs;
    inputs.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const FinanceAccount* account = s->sortedDashboardAccounts().at(i);
        // An account without cached figures keeps a null pointer here and shows zero.
        const auto figures = s->cachedCardData().constFind(account->id);
        const CardFinancialData* data = figures != s->cachedCardData().constEnd() ? &*figures : nullptr;
        const bool credit = account->type() == AccountType::credit;
        RowInputs row { account, account->name, account->icon, account->colorHex, account->currencyCode, credit,
            data ? (credit ? data->totalDebt : data->balance) : 0, active && i == index };
        // Rows are compared by place in the list. Example: when the selection moves from row 1 to
        // row 2 of five and nothing else changes, those two are built again and the other three
        // are kept.
        if (size_t(i) < m_rowInputs.size() && m_rowInputs[size_t(i)] == row && i < m_rows.size()) {
            rows.append(m_rows.at(i));
        } else {
            rows.append(QVariantMap {
                { QStringLiteral("name"), row.name },
                { QStringLiteral("icon"), row.icon },
                { QStringLiteral("colorHex"), row.colorHex },
                { QStringLiteral("figure"), figureText(*account, data) },
                { QStringLiteral("selected"), row.selected },
            });
        }
        inputs.push_back(std::move(row));
    }
    // Replaced even when no signal follows, so the inputs keep describing the rows at the same
    // places in m_rows.
    m_rowInputs = std::move(inputs);
    if (rows != m_rows || active != m_isAccountActive) {
        m_rows = rows;
        m_isAccountActive = active;
        emit rowsChanged();
    }
}

// Takes a carousel position, not a row number: -1 stands for all accounts, and a whole number for
// the account at that index.
void DashboardAccountPickerController::choose(double progress)
{
    DashboardState* s = screen();
    if (!s)
        return;
    s->services().mediumImpact();
    s->setCarouselProgress(progress);
    s->frame()->setShowingAccountPickerDropdown(false);
}

void DashboardAccountPickerController::chooseAll()
{
    choose(-1);
}

void DashboardAccountPickerController::chooseAccount(int index)
{
    // An index outside the present list is dropped before the haptic, and the picker stays as it
    // was.
    if (!screen() || index < 0 || index >= screen()->sortedDashboardAccounts().size())
        return;
    choose(double(index));
}

#include "moc_DashboardAccountPickerController.cpp"
