/*
 * Lists the registered accounts live and opens a prefilled account editor from the add buttons and
 * quick chips. Each tap builds a preset and passes it to open(), which creates the editor in the
 * sheet slot and records the preset as the active sheet; closeAccountSheet() undoes both. Saved
 * accounts come back through the live query, not through the sheet. init() has to run before the
 * list or its count is read, since it creates the query that they dereference.
 */
#include "Views/Onboarding/OnboardingStep3AccountsViewModel.h"

#include <cmath>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Text.h"
#include "Platform/TextOrder.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Code point order ignores language rules: capitals come before small letters, so "Zeta" precedes
// "ahorro", and a name starting with "Á" follows both.
FetchDescriptor<FinanceAccount> byName()
{
    SortDescriptor<FinanceAccount> name;
    name.compare = [](const FinanceAccount& a, const FinanceAccount& b) { return Text::compareCodePoints(a.name.get(), b.name.get()); };
    return { {}, { name }, {}, 0 };
}

// The order here is the order on screen, and the position is the index that tapChip receives.
// Names are read as UTF-8; icons and colours must stay within Latin-1.
QList<AccountChip> quickChipTable()
{
    const auto chip = [](const char* name, AccountType type, const char* icon, const char* color) {
        return AccountChip { QUuid::createUuid(), QString::fromUtf8(name), type, QString::fromLatin1(icon), QString::fromLatin1(color) };
    };
    const char* bank = "building.columns.fill";
    const char* card = "creditcard.fill";
    const char* wallet = "dollarsign.circle.fill";
    return {
        chip("BBVA", AccountType::debit, bank, "#004481"),
        chip("Nu", AccountType::credit, card, "#820AD1"),
        chip("Banamex", AccountType::credit, card, "#002D72"),
        chip("Santander", AccountType::debit, bank, "#EC0000"),
        chip("Banorte", AccountType::debit, bank, "#EB0029"),
        chip("Mercado Pago", AccountType::digital, wallet, "#009EE3"),
        chip("Hey Banco", AccountType::digital, wallet, "#FF6600"),
        chip("Spin by OXXO", AccountType::digital, wallet, "#8A38F5"),
        chip("HSBC", AccountType::debit, bank, "#DB0011"),
        chip("Stori", AccountType::credit, card, "#00D665"),
        chip("Banco Azteca", AccountType::debit, bank, "#007A33"),
        chip("Efectivo", AccountType::cash, "banknote.fill", "#34C759"),
    };
}

} // namespace

OnboardingStep3AccountsViewModel::OnboardingStep3AccountsViewModel(QObject* parent)
    : QObject(parent)
{
}

// QML calls this before it evaluates bindings, so the constant accounts property already has its
// model when first read. If no store is open the context stays null: the query is built on a null
// context and open() does nothing.
void OnboardingStep3AccountsViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

OnboardingStep3AccountsViewModel::OnboardingStep3AccountsViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    init();
}

OnboardingStep3AccountsViewModel::~OnboardingStep3AccountsViewModel() = default;

void OnboardingStep3AccountsViewModel::init()
{
    m_chips = quickChipTable();
    m_accounts = new LiveQuery<FinanceAccount>(m_context.data(), byName(), this);
    m_accounts->addRole("accountId", [](const FinanceAccount& a) { return QVariant(Text::uuidString(a.id)); });
    m_accounts->addRole("name", [](const FinanceAccount& a) { return QVariant(a.name.get()); });
    m_accounts->addRole("icon", [](const FinanceAccount& a) { return QVariant(a.icon.get()); });
    m_accounts->addRole("colorHex", [](const FinanceAccount& a) { return QVariant(a.colorHex.get()); });
    m_accounts->addRole("typeText", [](const FinanceAccount& a) { return QVariant(a.type().rawValue()); });
    // The figure counts the movements: the rows are read again when they change.
    m_accounts->addDependency(FinanceTransaction::entityDescriptor().name);
    // The balance helper takes a list of non-const accounts, so the row's account is fetched again
    // by id. If the context or the account has gone, the amount is formatted from a default figure
    // instead. One account goes in, so the first figure is the one for this row.
    m_accounts->addRole("amountText", [this](const FinanceAccount& a) {
        FinanceAccount* account = m_context ? m_context->fetchById<FinanceAccount>(a.id) : nullptr;
        if (!account)
            return QVariant(amountText(a, {}));
        const FinanceBalances::AccountMonthFigure figure
            = FinanceBalances::accountMonthFigures({ account }, m_context->fetch<FinanceTransaction>(), Clock::now()).constFirst();
        return QVariant(amountText(a, figure));
    });
    connect(m_accounts, &LiveQueryModel::countChanged, this, &OnboardingStep3AccountsViewModel::accountCountChanged);
    // Amounts and the points suffix are formatted inside the roles, so a language change has to
    // read the rows again. The count signal is sent although the count is the same, because the
    // translated title is notified by it; textsChanged does the same for the chip labels.
    ServicesLookup::followLanguage(*this, [this] {
        m_accounts->refetch();
        emit accountCountChanged();
        emit textsChanged();
    });
}

QList<FinanceAccount*> OnboardingStep3AccountsViewModel::accountList() const
{
    QList<FinanceAccount*> out;
    for (int row = 0; row < m_accounts->count(); ++row)
        out.append(m_accounts->at(row));
    return out;
}

// Translated first, then put in capitals: three accounts give "CUENTAS REGISTRADAS (3)" in
// Spanish.
QString OnboardingStep3AccountsViewModel::countTitle() const
{
    if (accountCount() == 0)
        return {};
    return (loc("Cuentas Registradas") + QStringLiteral(" (%1)").arg(accountCount())).toUpper();
}

QVariantList OnboardingStep3AccountsViewModel::quickChipItems() const
{
    QVariantList out;
    for (const AccountChip& chip : m_chips)
        out.append(QVariantMap { { QStringLiteral("label"), loc(chip.name) }, { QStringLiteral("colorHex"), chip.colorHex } });
    return out;
}

QString OnboardingStep3AccountsViewModel::activeSheetId() const
{
    return m_active ? Text::uuidString(m_active->id) : QString();
}

QObject* OnboardingStep3AccountsViewModel::accountEditorObject() const
{
    return m_sheet.editor();
}

// A card shows its debt figure rather than its balance. A loan with a balance of -8000 shows 8000,
// while a debit account at -50 keeps its sign. A cashback account shows points only when its unit
// is set to points; with another unit or none it is formatted as money.
QString OnboardingStep3AccountsViewModel::amountText(const FinanceAccount& account, const FinanceBalances::AccountMonthFigure& figure)
{
    const std::optional<RewardUnitType> unit = account.rewardUnitType();
    if (account.type() == AccountType::cashback && unit && *unit == RewardUnitType::points)
        return Currency::formatDecimal(figure.balance) + QLatin1Char(' ') + loc("pts");
    const double shown = account.type() == AccountType::credit ? figure.cardDebt
        : account.type() == AccountType::loan                  ? std::fabs(figure.balance)
                                                               : figure.balance;
    return Currency::format(shown, account.currencyCode, true);
}

// The name is left empty for the person to type. The preset's type is debit even though the button
// also covers cash.
void OnboardingStep3AccountsViewModel::addDebitOrCash()
{
    m_services.get().mediumImpact();
    open({ QUuid::createUuid(), {}, AccountType::debit, QStringLiteral("banknote.fill"), QStringLiteral("#007AFF") });
}

void OnboardingStep3AccountsViewModel::addCreditCard()
{
    m_services.get().mediumImpact();
    open({ QUuid::createUuid(), {}, AccountType::credit, QStringLiteral("creditcard.fill"), QStringLiteral("#AF52DE") });
}

void OnboardingStep3AccountsViewModel::tapChip(int index)
{
    // The index comes from QML. With twelve chips 0 to 11 are valid, and anything else is ignored
    // before the haptic plays.
    if (index < 0 || index >= m_chips.size())
        return;
    m_services.get().lightImpact();
    const AccountChip& chip = m_chips.at(index);
    // Only cash has a name of its own in each language.
    const QString name = chip.name == QLatin1String("Efectivo") ? loc(chip.name) : chip.name;
    // A new id is made instead of reusing the chip's own, so tapping the same chip twice gives two
    // different sheet ids.
    open({ QUuid::createUuid(), name, chip.type, chip.icon, chip.colorHex });
}

// Takes the preset by value because it ends up owned by m_active. Without a context there is no
// store to edit, so no sheet opens.
void OnboardingStep3AccountsViewModel::open(AccountPreconfig preset)
{
    if (!m_context)
        return;
    AddAccountInputs inputs;
    inputs.initialName = preset.name;
    inputs.initialType = preset.type;
    inputs.initialIcon = preset.icon;
    inputs.initialColorHex = preset.colorHex;
    m_sheet.open(this, new AddAccountViewModel(*m_context, std::move(inputs), this), [this] { closeAccountSheet(); },
        &OnboardingStep3AccountsViewModel::editorDraftChanged);
    // Moved only after the inputs have copied its fields. The editor and the active preset are
    // both in place before the signals, so a listener that reads one also finds the other.
    m_active = std::move(preset);
    emit accountEditorChanged();
    emit editorDraftChanged();
}

void OnboardingStep3AccountsViewModel::closeAccountSheet()
{
    // Closing can be asked for by the editor's callback and by QML. With neither a preset nor an
    // editor left, the call ends here and emits nothing.
    if (!m_active && !m_sheet.editor())
        return;
    // Slot and preset are cleared before the signals, so bindings that read the sheet id again get
    // an empty one.
    m_sheet.close();
    m_active.reset();
    emit accountEditorChanged();
    emit editorDraftChanged();
}

// There is no check on the number of accounts, so the step can be left with none registered.
void OnboardingStep3AccountsViewModel::continueTapped()
{
    emit continueRequested();
}

#include "moc_OnboardingStep3AccountsViewModel.cpp"
