/*
 * Places widgets, gives each a view model of its kind and refills them together on every reload.
 * Reloads come from a single-shot timer, from changes to the reload stamp, or from a caller. Each
 * reload opens one store read, passes it to refresh() for every placed widget, and sets the timer
 * from the earliest time they return. Adding a widget does not reload, so its real entry waits for
 * the next one. A snapshot host has no watcher, and its timer is never connected or started.
 */
#include "CofreloWidget/WidgetHost.h"

#include <algorithm>

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "CofreloWidget/BudgetListWidgetViewModel.h"
#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/FinanceCardWidgetViewModel.h"
#include "CofreloWidget/NextCommitmentWidgetViewModel.h"
#include "CofreloWidget/ObjectiveListWidgetViewModel.h"
#include "CofreloWidget/PendingItemsWidgetViewModel.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/FinanceManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/WidgetCenter.h"

// Any kind without a branch gets the finance card's configuration. That includes the
// next-commitment kind, whose stored configuration refresh() does not read.
OrderedJson defaultWidgetConfiguration(const QString& kind)
{
    if (kind == BudgetListWidget().kind)
        return BudgetListWidgetIntent().toJson();
    if (kind == ObjectiveListWidget().kind)
        return ObjectiveListWidgetIntent().toJson();
    if (kind == PendingItemsWidget().kind)
        return PendingItemsWidgetIntent().toJson();
    return FinanceCardWidgetIntent().toJson();
}

WidgetHost::WidgetHost(const FinanceManager& engine, WidgetStoreSource container, QObject* parent, Updates updates)
    : QObject(parent)
    , m_engine(engine)
    , m_container(container)
    , m_updates(updates)
    , m_refresh(new QTimer(this))
{
    m_refresh->setSingleShot(true);
    // Leaving here keeps m_watcher null, which reload() later takes as the sign not to schedule
    // anything.
    if (updates == Updates::snapshot)
        return;
    connect(m_refresh, &QTimer::timeout, this, &WidgetHost::reload);
    m_watcher = new QFileSystemWatcher(this);
    // The stamp is replaced on every request: the watcher follows the file and its folder.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // Replacing a file makes QFileSystemWatcher drop its path, so the stamp is added again
        // before reloading; otherwise the next request would go unnoticed by the file watch.
        watchStamp();
        reload();
    });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        // Taken before watchStamp(), which may add the file. A stamp that was already watched is
        // left to fileChanged, so one change does not reload twice; one that has just appeared has
        // no file signal yet and reloads here.
        const bool watched = m_watcher->files().contains(WidgetCenter::reloadStampPath());
        watchStamp();
        if (!watched && QFileInfo::exists(WidgetCenter::reloadStampPath()))
            reload();
    });
    watchStamp();
}

WidgetHost::~WidgetHost() = default;

// The branch taken here fixes the view model's type, and refresh() later picks the provider by
// that type, so a new kind needs a branch in both. The kinds whose branch sets no entry keep what
// their view model starts with.
WidgetViewModel* WidgetHost::add(const PlacedWidget& widget)
{
    if (!CofreloWidgetBundle::isAvailable(widget.kind))
        return nullptr;
    WidgetViewModel* model = nullptr;
    if (widget.kind == BudgetListWidget().kind) {
        auto* budgets = new BudgetListWidgetViewModel(m_engine.settings(), this);
        budgets->setEntry(BudgetListEntry::placeholder());
        model = budgets;
    } else if (widget.kind == NextCommitmentWidget().kind) {
        model = new NextCommitmentWidgetViewModel(m_engine.settings(), this);
    } else if (widget.kind == PendingItemsWidget().kind) {
        model = new PendingItemsWidgetViewModel(m_engine.settings(), this);
    } else if (widget.kind == ObjectiveListWidget().kind) {
        auto* objectives = new ObjectiveListWidgetViewModel(m_engine.settings(), this);
        objectives->setEntry(ObjectiveListEntry::placeholder());
        model = objectives;
    } else {
        // Every other available kind ends up as a finance card; the static_cast at the end of
        // refresh() relies on this.
        auto* cards = new FinanceCardWidgetViewModel(m_engine.settings(), this);
        // A snapshot draws only after its reload, which sets the entry (a placeholder too
        // when the store cannot be read): the store is not opened for one before.
        if (m_updates == Updates::live)
            cards->setEntry(FinanceCardTimelineProvider(m_engine, m_container).placeholder());
        model = cards;
    }
    model->setFamily(widget.family);
    m_widgets.push_back({ widget, model });
    return model;
}

// If an id was placed twice, this and widget() find the first one added, while setConfiguration()
// changes them all.
WidgetViewModel* WidgetHost::viewModel(const QUuid& id) const
{
    const auto it = std::find_if(m_widgets.begin(), m_widgets.end(), [&id](const Placed& p) { return p.widget.id == id; });
    return it == m_widgets.end() ? nullptr : it->viewModel;
}

PlacedWidget WidgetHost::widget(const QUuid& id) const
{
    const auto it = std::find_if(m_widgets.begin(), m_widgets.end(), [&id](const Placed& p) { return p.widget.id == id; });
    return it == m_widgets.end() ? PlacedWidget() : it->widget;
}

// Reloads even when no widget has `id`, and refreshes every widget, not just the changed one.
void WidgetHost::setConfiguration(const QUuid& id, const OrderedJson& configuration)
{
    for (Placed& placed : m_widgets) {
        if (placed.widget.id == id)
            placed.widget.configuration = configuration;
    }
    reload();
}

// Can be called repeatedly, as paths already watched are skipped. It uses m_watcher unchecked, so
// it is for live hosts. With the stamp missing but its folder present, the folder watch is what
// notices the stamp being created.
void WidgetHost::watchStamp()
{
    const QString stamp = WidgetCenter::reloadStampPath();
    const QString folder = QFileInfo(stamp).absolutePath();
    if (!m_watcher->directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
    if (QFileInfo::exists(stamp) && !m_watcher->files().contains(stamp))
        m_watcher->addPath(stamp);
}

int WidgetHost::scheduledReloadMs() const
{
    return m_refresh->isActive() ? m_refresh->remainingTime() : -1;
}

// The cast that succeeds decides the provider. The returned time is counted from after the entry
// was computed, so a slow store read does not shorten the interval.
Date WidgetHost::refresh(const Placed& placed, WidgetStoreRead& records) const
{
    const Calendar& calendar = Calendar::current();
    if (auto* budgets = qobject_cast<BudgetListWidgetViewModel*>(placed.viewModel)) {
        budgets->setEntry(BudgetListTimelineProvider(m_engine, m_container).entry(BudgetListWidgetIntent::fromJson(placed.widget.configuration), records));
        return calendar.adding(CalendarComponent::Minute, BudgetListTimelineProvider::refreshMinutes, Date::now());
    }
    if (auto* next = qobject_cast<NextCommitmentWidgetViewModel*>(placed.viewModel)) {
        next->setEntry(NextCommitmentTimelineProvider(m_engine, m_container).entry(records, Date::now()));
        return calendar.adding(CalendarComponent::Minute, NextCommitmentTimelineProvider::refreshMinutes, Date::now());
    }
    if (auto* pending = qobject_cast<PendingItemsWidgetViewModel*>(placed.viewModel)) {
        pending->setEntry(PendingItemsTimelineProvider(m_engine, m_container).entry(PendingItemsWidgetIntent::fromJson(placed.widget.configuration), records,
            Date::now()));
        return calendar.adding(CalendarComponent::Minute, PendingItemsTimelineProvider::refreshMinutes, Date::now());
    }
    if (auto* objectives = qobject_cast<ObjectiveListWidgetViewModel*>(placed.viewModel)) {
        objectives->setEntry(
            ObjectiveListTimelineProvider(m_engine.settings(), m_container).entry(ObjectiveListWidgetIntent::fromJson(placed.widget.configuration), records));
        return calendar.adding(CalendarComponent::Minute, ObjectiveListTimelineProvider::refreshMinutes, Date::now());
    }
    // No cast is checked here: add() creates no type other than the four tested above and this
    // one.
    auto* cards = static_cast<FinanceCardWidgetViewModel*>(placed.viewModel);
    cards->setEntry(FinanceCardTimelineProvider(m_engine, m_container).entry(FinanceCardWidgetIntent::fromJson(placed.widget.configuration), records));
    return calendar.adding(CalendarComponent::Minute, FinanceCardTimelineProvider::refreshMinutes, Date::now());
}

void WidgetHost::reload()
{
    // Picks up the language and currency the app wrote since the last entry.
    m_engine.settings().synchronize();
    const Date now = Date::now();
    const Calendar& calendar = Calendar::current();
    // The next midnight is the latest time asked for; a widget's timeline can only bring it
    // forward.
    Date next = calendar.startOfDay(calendar.addingDays(1, now));
    if (!m_widgets.empty()) {
        // The budget and objective lists read no balance.
        const bool monthsEnough = std::all_of(m_widgets.begin(), m_widgets.end(), [](const Placed& placed) {
            return qobject_cast<BudgetListWidgetViewModel*>(placed.viewModel) || qobject_cast<ObjectiveListWidgetViewModel*>(placed.viewModel);
        });
        WidgetStoreRead records(m_container, monthsEnough ? WidgetStoreRead::Movements::months : WidgetStoreRead::Movements::settledSummed);
        for (const Placed& placed : m_widgets)
            next = std::min(next, refresh(placed, records));
    }
    ++m_reloads;
    if (m_watcher) {
        const double seconds = next.timeIntervalSince(Date::now());
        // Kept between one second and one hour. A timeline 15 minutes away gives 900000 ms; a
        // midnight five hours away gives 3600000 ms, and that reload schedules the next; a time
        // already past gives 1000 ms. Starting the timer again replaces the pending shot, so a
        // reload caused by the stamp also moves the schedule.
        m_refresh->start(int(std::clamp(seconds, 1.0, 3600.0) * 1000.0));
    }
    // Emitted last, so a listener already sees the new entries, count and schedule.
    emit reloaded();
}

#include "moc_WidgetHost.cpp"
