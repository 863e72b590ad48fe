/*
 * Groups the accounts of one store into list rows and runs the sheets and the dialog opened from
 * them. Changes to the store, month, language, masking or base currency all reach rowsChanged(),
 * which drops the built rows and signals. The next read of sections() builds them again, while the
 * month's figures behind them are recomputed only when their key no longer matches. Sheets and the
 * dialog are remembered by account id, and an action looks its account up again through find().
 * Writes go through AccountWrites; a failed one is logged and leaves an error text for the view.
 */
#include "Views/Accounts/AccountsListViewModel.h"

#include <algorithm>
#include <cmath>

#include "Engine/AccountWrites.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Accounts/AccountsLogging.h"
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Styling/ServicesLookup.h"

// The QML engine cannot be reached from a constructor, so m_context stays null here and
// classBegin() fills it in.
AccountsListViewModel::AccountsListViewModel(QObject* parent)
    : QObject(parent)
    , m_selectedMonth(Calendar::current().startOfMonth(Clock::now()))
{
}

// QML calls this before it assigns the element's properties, so the store connection is in place
// when selectedMonthSeconds is written. If the store did not open, m_context stays null and the
// list reads as empty.
void AccountsListViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    // Has to follow the assignment above, because init() connects to m_context and reads the first
    // empty state from it.
    init();
}

AccountsListViewModel::AccountsListViewModel(ModelContext& context, Date selectedMonth, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_selectedMonth(selectedMonth)
{
    init();
}

AccountsListViewModel::~AccountsListViewModel() = default;

void AccountsListViewModel::init()
{
    if (m_context) {
        // Both record types count, since the figures are computed from accounts and transactions
        // together.
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            if (names.contains(QLatin1String("FinanceAccount")) || names.contains(QLatin1String("FinanceTransaction")))
                storeChanged();
        });
    }
    // Amount texts follow masking, the language and (for accounts without a currency) the
    // base currency; the figures stay.
    ServicesLookup::followMasking(*this, [this] { emit rowsChanged(); });
    // rowsChanged() is an ordinary method and emit expands to nothing, so this is a direct call
    // that drops the cached rows.
    ServicesLookup::followLanguage(*this, [this] { emit rowsChanged(); });
    ServicesLookup::followSettings(*this, [this](AppSettings& settings) {
        connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, &AccountsListViewModel::rowsChanged);
    });
    // Takes the starting state without a signal, so the first isEmptyChanged marks a real change
    // from it.
    m_wasEmpty = isEmpty();
}

QString AccountsListViewModel::idText(const QUuid& id)
{
    return id.isNull() ? QString() : Text::uuidString(id);
}

// The result can be null, without a context for one, so callers check it before use.
FinanceAccount* AccountsListViewModel::find(const QUuid& id) const
{
    return m_context ? m_context->fetchById<FinanceAccount>(id) : nullptr;
}

// Text that is not a UUID gives null, which callers treat like an account that is gone.
FinanceAccount* AccountsListViewModel::find(const QString& text) const
{
    const std::optional<QUuid> id = Text::parseUuid(text);
    return id ? find(*id) : nullptr;
}

void AccountsListViewModel::setSelectedMonthSeconds(double seconds)
{
    // NaN and infinity are ignored. A finite value is kept as given and is not moved to the start
    // of its month.
    if (!std::isfinite(seconds))
        return;
    const Date month = Date::fromTimeIntervalSince1970(seconds);
    if (month == m_selectedMonth)
        return;
    m_selectedMonth = month;
    emit selectedMonthChanged();
    rowsChanged();
}

// --- Sections and figures ---

void AccountsListViewModel::storeChanged()
{
    // The revision is part of FigureKey, so it must rise before rowsChanged() signals: a listener
    // that reads sections() at once would otherwise get rows made from the old figures.
    ++m_storeRevision;
    rowsChanged();
}

void AccountsListViewModel::rowsChanged()
{
    // Dropped before the signal, because a listener may call sections() from inside it and must
    // not get the old rows.
    m_sections.reset();
    emit sectionsChanged();
    const bool empty = isEmpty();
    // Signals only when the answer flips: going from 0 accounts to 1 does, going from 1 to 2 does
    // not.
    if (empty != m_wasEmpty) {
        m_wasEmpty = empty;
        emit isEmptyChanged();
    }
    // The dialog title shows the stored name.
    if (!m_deleteId.isNull())
        emit deleteAlertTitleChanged();
}

// Const because reading rows triggers it; the cache members it fills are mutable.
void AccountsListViewModel::ensureFigures() const
{
    if (!m_context)
        return;
    const Calendar calendar = Calendar::current();
    // The start of the day is the same number all day, so repeated calls match. The first call
    // after midnight finds another key and recomputes.
    const FigureKey key { m_storeRevision, m_selectedMonth.timeIntervalSince1970(),
        calendar.startOfDay(Clock::now()).timeIntervalSince1970() };
    if (m_figureKey == key)
        return;
    const QList<FinanceAccount*> accounts = m_context->fetch<FinanceAccount>();
    // The figures are matched to the accounts by index below, so this relies on one figure per
    // account, in the order of the list passed in.
    const QList<FinanceBalances::AccountMonthFigure> figures
        = FinanceBalances::accountMonthFigures(accounts, m_context->fetch<FinanceTransaction>(), m_selectedMonth);
    m_figures.clear();
    m_figures.reserve(accounts.size());
    for (qsizetype i = 0; i < accounts.size(); ++i)
        m_figures.insert(accounts.at(i)->id, figures.at(i));
    // Stored only once the map is filled, so a matching key means m_figures is complete for it.
    m_figureKey = key;
    ++m_figureRebuilds;
}

AccountRowDescriptor AccountsListViewModel::rowFor(const FinanceAccount& account) const
{
    ensureFigures();
    // An account missing from the map gets a default figure, as value() does not fail on an
    // unknown key.
    return AccountRowDescriptor::make(account, m_figures.value(account.id));
}

// Fetched and grouped anew on each call, so the pointers reflect the store at that moment; only
// the maps made in sections() are cached.
QList<AccountSection> AccountsListViewModel::accountSections() const
{
    return m_context ? AccountSection::build(m_context->fetch<FinanceAccount>()) : QList<AccountSection>();
}

QVariantList AccountsListViewModel::sections() const
{
    // An unset optional means not built yet, so a list that was built and came out empty is also
    // served from the cache.
    if (m_sections)
        return *m_sections;
    ensureFigures();
    QVariantList out;
    for (const AccountSection& section : accountSections()) {
        QVariantList rows;
        for (const FinanceAccount* account : section.accounts)
            rows.append(AccountRowDescriptor::make(*account, m_figures.value(account->id)).toMap());
        out.append(QVariantMap {
            { QStringLiteral("key"), section.key },
            { QStringLiteral("title"), section.title },
            { QStringLiteral("isHidden"), section.isHidden },
            { QStringLiteral("rows"), rows },
        });
    }
    m_sections = out;
    return out;
}

bool AccountsListViewModel::isEmpty() const
{
    // Hidden accounts count too, so a store with nothing but hidden accounts is not empty.
    return !m_context || m_context->fetchCount<FinanceAccount>() == 0;
}

// --- Sheets ---

QObject* AccountsListViewModel::discrepancyObject() const
{
    return m_discrepancy.data();
}

// A null account opens the add sheet, any other the edit sheet. An editor that is already open is
// replaced.
void AccountsListViewModel::openEditor(FinanceAccount* account)
{
    if (!m_context)
        return;
    // Deleted later because the view may still be bound to it until editorChanged is handled.
    if (m_editor)
        m_editor->deleteLater();
    AddAccountInputs inputs;
    inputs.accountToEdit = account;
    auto* editor = new AddAccountViewModel(*m_context, inputs, this);
    m_editor = editor;
    // A replaced editor lives until the event loop deletes it and could still ask to be dismissed.
    // The comparison keeps it from closing the editor that took its place.
    connect(editor, &AddAccountViewModel::dismissRequested, this, [this, editor] {
        if (editor == m_editor)
            closeEditor();
    });
    // The old values are kept so that all state is set before the first signal and only real
    // changes are announced. Going from edit to add, for example, moves the corner radius from 32
    // to 55.
    const bool wasAdd = m_showingAdd;
    const QUuid wasSelected = m_selectedId;
    m_selectedId = account ? account->id : QUuid();
    m_showingAdd = account == nullptr;
    emit editorChanged();
    if (m_selectedId != wasSelected)
        emit selectedAccountIdChanged();
    if (m_showingAdd != wasAdd) {
        emit showingAddAccountChanged();
        emit editorCornerRadiusChanged();
    }
}

void AccountsListViewModel::addAccount()
{
    openEditor(nullptr);
}

void AccountsListViewModel::editAccount(const QString& accountId)
{
    // The check matters because a null account would open the add sheet instead of doing nothing.
    if (FinanceAccount* account = find(accountId))
        openEditor(account);
}

void AccountsListViewModel::closeEditor()
{
    // All three are tested, since m_editor is a QPointer and can become null on its own while the
    // flag or the id is still set.
    if (!m_editor && !m_showingAdd && m_selectedId.isNull())
        return;
    if (m_editor)
        m_editor->deleteLater();
    m_editor = nullptr;
    const bool wasAdd = m_showingAdd;
    const bool hadSelection = !m_selectedId.isNull();
    m_showingAdd = false;
    m_selectedId = QUuid();
    emit editorChanged();
    if (hadSelection)
        emit selectedAccountIdChanged();
    if (wasAdd) {
        emit showingAddAccountChanged();
        emit editorCornerRadiusChanged();
    }
}

void AccountsListViewModel::checkDiscrepancy(const QString& accountId)
{
    // Looked up by id at the moment of the tap; an account that is gone opens nothing.
    FinanceAccount* account = find(accountId);
    if (!account || !m_context)
        return;
    if (m_discrepancy)
        m_discrepancy->deleteLater();
    auto* detector = new BalanceDiscrepancyDetectorViewModel(ServicesLookup::engine(this), *m_context, account, this);
    m_discrepancy = detector;
    // The signal reports a change in either direction, so the value is read as well, and a
    // detector that has been replaced is ignored.
    connect(detector, &BalanceDiscrepancyDetectorViewModel::isDismissedChanged, this, [this, detector] {
        if (detector == m_discrepancy && detector->isDismissed())
            closeDiscrepancy();
    });
    // Checking the same account again makes a new detector but leaves the id as it was, so only
    // discrepancyChanged is sent.
    const bool changed = m_discrepancyId != account->id;
    m_discrepancyId = account->id;
    emit discrepancyChanged();
    if (changed)
        emit accountForDiscrepancyIdChanged();
}

void AccountsListViewModel::closeDiscrepancy()
{
    if (!m_discrepancy && m_discrepancyId.isNull())
        return;
    if (m_discrepancy)
        m_discrepancy->deleteLater();
    m_discrepancy = nullptr;
    m_discrepancyId = QUuid();
    emit discrepancyChanged();
    emit accountForDiscrepancyIdChanged();
}

// --- Hide and delete ---

QString AccountsListViewModel::deleteAlertTitle() const
{
    // The name is read from the store on each call, so a rename shows in an open dialog. Without a
    // matching account the name is empty.
    const FinanceAccount* account = find(m_deleteId);
    return Text::formatted(loc("¿Eliminar cuenta '%@'?"), { account ? account->name.get() : QString() });
}

void AccountsListViewModel::setDeleteTarget(const QUuid& id)
{
    if (id == m_deleteId)
        return;
    m_deleteId = id;
    emit accountToDeleteIdChanged();
    emit deleteAlertTitleChanged();
}

void AccountsListViewModel::deleteAccounts(const QVariantList& positions, const QString& sectionKey)
{
    // Values that are not numbers or are negative are skipped and the lowest of the rest wins: 3,
    // 1, -1 gives 1.
    std::optional<int> first;
    for (const QVariant& value : positions) {
        bool ok = false;
        const int position = value.toInt(&ok);
        if (ok && position >= 0 && (!first || position < *first))
            first = position;
    }
    if (!first)
        return;
    for (const AccountSection& section : accountSections()) {
        if (section.key != sectionKey)
            continue;
        // The section is rebuilt from the store here and may be shorter than the one swiped, so a
        // position past its end is dropped.
        if (*first >= section.accounts.size())
            return;
        setDeleteTarget(section.accounts.at(*first)->id);
        // With the dialog already up, another swipe only changes its target.
        if (!m_showingDeleteAlert) {
            m_showingDeleteAlert = true;
            emit showingDeleteAlertChanged();
        }
        return;
    }
}

void AccountsListViewModel::closeDeleteAlert()
{
    // The dialog is closed before its target is cleared, so its title does not lose the name while
    // it is still marked as showing.
    if (m_showingDeleteAlert) {
        m_showingDeleteAlert = false;
        emit showingDeleteAlertChanged();
    }
    setDeleteTarget(QUuid());
}

void AccountsListViewModel::cancelDelete()
{
    closeDeleteAlert();
}

void AccountsListViewModel::reportFailure(const QString& action, const QUuid& id, const QString& error)
{
    // The error detail goes to the log only; the user sees one general text whichever write
    // failed.
    qCCritical(lcAccounts).noquote() << QStringLiteral("%1 %2: %3").arg(action, Text::uuidString(id), error);
    m_errorMessage = loc("No se pudieron guardar los cambios. Inténtalo de nuevo.");
    emit errorMessageChanged();
}

bool AccountsListViewModel::hideAccountToDelete()
{
    // Has to come before closeDeleteAlert(), which clears m_deleteId.
    FinanceAccount* account = find(m_deleteId);
    closeDeleteAlert();
    if (!account || !m_context)
        return false;
    StoreError error;
    if (!AccountWrites::setHidden(*m_context, *account, true, &error)) {
        reportFailure(QStringLiteral("Hiding account"), account->id, error.toString());
        return false;
    }
    return true;
}

bool AccountsListViewModel::deleteAccountToDelete()
{
    FinanceAccount* account = find(m_deleteId);
    closeDeleteAlert();
    if (!account || !m_context)
        return false;
    // Copied because the id is needed for the log and the sheets below, after the record may have
    // been deleted.
    const QUuid id = account->id;
    StoreError error;
    if (!AccountWrites::deleteWithMovements(*m_context, *account, &error)) {
        reportFailure(QStringLiteral("Deleting account"), id, error.toString());
        return false;
    }
    // A sheet about the deleted account has nothing left to show.
    if (m_selectedId == id)
        closeEditor();
    if (m_discrepancyId == id)
        closeDiscrepancy();
    return true;
}

bool AccountsListViewModel::showAccount(const QString& accountId)
{
    FinanceAccount* account = find(accountId);
    // An account that is already visible returns false without an error text, as nothing was
    // written.
    if (!account || !m_context || !account->isHidden)
        return false;
    StoreError error;
    if (!AccountWrites::setHidden(*m_context, *account, false, &error)) {
        reportFailure(QStringLiteral("Showing account"), account->id, error.toString());
        return false;
    }
    return true;
}

void AccountsListViewModel::openAccountDetail(const QString& accountId)
{
    // The id sent is taken from the record, so the host gets it in the store's own text form
    // whatever form was passed in.
    if (const FinanceAccount* account = find(accountId))
        emit accountDetailRequested(Text::uuidString(account->id), selectedMonthSeconds());
}

void AccountsListViewModel::clearError()
{
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    emit errorMessageChanged();
}

#include "moc_AccountsListViewModel.cpp"
