#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include "App/PrivacyManager.h"
#include "App/ShellServices.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/Styling.h"
#include "Support/TestLanguage.h"

namespace shell_testing {

// Records every notification posted on `board` while it lives, with the time since it was created.
class NotificationRecorder {
public:
    struct Entry {
        Notification notification;
        qint64 elapsedMs;
    };
    explicit NotificationRecorder(NotificationCenter& board);
    QList<Entry> entries;
    QStringList names() const;
    QList<Entry> named(const QString& name) const;
    // Lets the event loop run for `ms` so that delayed posts arrive.
    static void wait(int ms);

private:
    QElapsedTimer m_clock;
    ObserverToken m_token;
};

// Services whose every entry appends its name to `calls`, and a fresh assistant input state,
// reset afterwards. An entry called on a worker appends on the main thread, in the order called.
class RecordingServices {
public:
    RecordingServices();
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;
    QStringList calls;
    // What the shell posts on and observes; it outlives the rest.
    NotificationCenter board;
    // What routes a tapped notice.
    UserNotificationCenter notificationCenter;
    testing_support::TestLanguage appLanguage;
    NotificationManager notifications { notificationCenter, appLanguage };
    // What the shell keeps the amounts from onlookers with, over the preferences.
    AppSettings settings;
    PrivacyManager privacy { settings };
    // What the tab bar's tint follows the appearance of.
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    ShellServices services;

private:
    // Where a worker's entry is recorded; gone with this object, so a late entry is dropped.
    QObject m_mainThread;
};

} // namespace shell_testing
