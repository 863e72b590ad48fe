/*
 * Keeps one widget's entry current by building a timeline and passing its first entry to the
 * view-model. Two things lead back to reload(): a single-shot timer that each reload arms again,
 * and a file watcher on the reload stamp. The constructor only shows the placeholder; the timer
 * stays idle until the first reload.
 */
#include "CofreloWidget/FinanceCardWidgetHost.h"

#include <algorithm>

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "Platform/AppSettings.h"
#include "Platform/WidgetCenter.h"

FinanceCardWidgetHost::FinanceCardWidgetHost(const FinanceCardWidgetIntent& configuration, ModelContainer* container, QObject* parent)
    : QObject(parent)
    , m_configuration(configuration)
    , m_provider(container)
    , m_viewModel(new FinanceCardWidgetViewModel(this))
    , m_watcher(new QFileSystemWatcher(this))
    , m_refresh(new QTimer(this))
{
    m_refresh->setSingleShot(true);
    connect(m_refresh, &QTimer::timeout, this, &FinanceCardWidgetHost::reload);
    // The stamp is replaced on every request: the watcher follows the file and its folder.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        watchStamp();
        reload();
    });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        // Must be read before watchStamp(), which may add the file. If the stamp was already
        // watched, fileChanged reports its changes and reloading here would double the work; if
        // not, it has just appeared and no other signal tells of it.
        const bool watched = m_watcher->files().contains(WidgetCenter::reloadStampPath());
        watchStamp();
        if (!watched && QFileInfo::exists(WidgetCenter::reloadStampPath()))
            reload();
    });
    watchStamp();
    m_viewModel->setEntry(m_provider.placeholder());
}

FinanceCardWidgetHost::~FinanceCardWidgetHost() = default;

// Can be called repeatedly: paths already watched or not existing are skipped. QFileSystemWatcher
// drops a file that is removed or replaced, so the stamp has to be added again after such a
// change.
void FinanceCardWidgetHost::watchStamp()
{
    const QString stamp = WidgetCenter::reloadStampPath();
    const QString folder = QFileInfo(stamp).absolutePath();
    if (!m_watcher->directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
    if (QFileInfo::exists(stamp) && !m_watcher->files().contains(stamp))
        m_watcher->addPath(stamp);
}

void FinanceCardWidgetHost::setConfiguration(const FinanceCardWidgetIntent& configuration)
{
    m_configuration = configuration;
    reload();
}

int FinanceCardWidgetHost::scheduledReloadMs() const
{
    return m_refresh->isActive() ? m_refresh->remainingTime() : -1;
}

void FinanceCardWidgetHost::reload()
{
    // Picks up the language and currency the app wrote since the last entry.
    AppSettings::shared().synchronize();
    const CardWidgetTimeline timeline = m_provider.timeline(m_configuration);
    ++m_reloads;
    // An empty timeline leaves the previous entry on screen.
    if (!timeline.entries.isEmpty())
        m_viewModel->setEntry(timeline.entries.first());
    const double seconds = timeline.reloadAfter.timeIntervalSince(Date::now());
    // A date 900 s ahead gives 900000 ms; one already past still waits 1000 ms, so reloads cannot
    // spin. Starting an active timer restarts it, so at most one reload is pending.
    m_refresh->start(int(std::clamp(seconds, 1.0, 3600.0) * 1000.0));
    emit reloaded();
}

#include "moc_FinanceCardWidgetHost.cpp"

