#pragma once

// The programs that build services; a service names those that build it.
namespace AppProgram {
enum : unsigned {
    app = 1U << 0,
    // The process a delivered notice starts to answer its buttons.
    notificationWatcher = 1U << 1,
    // The login agent that delivers due reminders while the app is closed.
    reminderAgent = 1U << 2,
    widget = 1U << 3,
    shortcuts = 1U << 4,
    tests = 1U << 5,
    benchmarks = 1U << 6,
    every = (1U << 7) - 1,
    // The programs that write the store and tell its followers.
    writers = app | notificationWatcher | shortcuts | tests | benchmarks,
    // The programs with screens and the assistant.
    screens = app | tests | benchmarks,
};
} // namespace AppProgram

// Every service a program may build, once each, in the order they are built (each after what it
// is built over; they end in the opposite order):
//   S(accessor, Type, "name a missing one is reported by", programs that build it, how it is built)
// The last column is evaluated with `s`, the services built so far (asking one that is not built
// stops the process with its name), and `program`, the one building them; `own(...)` keeps what it
// makes. AppServices' members, accessors and names, each program's build and the QML engines'
// lookups follow from this list.
#define COFRELO_APP_SERVICES(S)                                                                                                   \
    /* First: every service may be handed them, so they end last. */                                                            \
    S(settings, AppSettings, "settings", AppProgram::every, own(std::make_unique<AppSettings>()))                                \
    /* Installed as the process's text lookup (loc()) while the services live; read-only for the widget; */                     \
    /* the benchmarks install their own in their main. */                                                                        \
    S(texts, TextLookup, "texts", AppProgram::every & ~AppProgram::benchmarks, installedTexts(s.settings(), program == AppProgram::widget)) \
    /* The app language over the program's texts (or the installed lookup): records a choice, tells who follows it. */          \
    S(language, LocalizationManager, "language", AppProgram::writers, languageOverTexts(s, program))                             \
    /* The in-process notifications between the program's parts; outlives every service that observes it. */                   \
    S(messageBoard, NotificationCenter, "message board", AppProgram::screens | AppProgram::shortcuts, own(std::make_unique<NotificationCenter>())) \
    /* The exchange rates the engine converts with. */                                                                           \
    S(exchangeRates, ExchangeRateService, "exchangeRates", AppProgram::every & ~AppProgram::reminderAgent,                      \
        own(std::make_unique<ExchangeRateService>(s.settings())))                                                                 \
    /* The threads the import reads and writes its slices on, parked between its runs; they end after every screen. */         \
    S(importCrew, ImportCrew, "import crew", AppProgram::screens, own(std::make_unique<ImportCrew>()))                          \
    /* The financial engine. */                                                                                                  \
    S(engine, FinanceManager, "engine", AppProgram::every & ~AppProgram::reminderAgent, own(std::make_unique<FinanceManager>(s.exchangeRates()))) \
    /* Whether the device is online, for the assistant's model label. */                                                         \
    S(network, NetworkMonitor, "network", AppProgram::app | AppProgram::tests, own(std::make_unique<NetworkMonitor>()))          \
    /* The shared store's container, opened when first asked for; read-only for the widget, which never writes. */              \
    S(store, FinanceContainerProvider, "store", AppProgram::every & ~AppProgram::reminderAgent,                                  \
        own(std::make_unique<FinanceContainerProvider>(program == AppProgram::widget)))                                           \
    /* The process's one user notification centre: the pending list, its delivery and the desktop's notices. */                 \
    S(notificationCenter, UserNotificationCenter, "notificationCenter", AppProgram::every & ~AppProgram::widget,                 \
        own(std::make_unique<UserNotificationCenter>()))                                                                          \
    /* The reminders and notices, over the user notification centre. */                                                          \
    S(notifications, NotificationManager, "notifications", AppProgram::writers,                                                  \
        own(std::make_unique<NotificationManager>(s.notificationCenter(), s.language())))                                         \
    /* The system's power profile; only the app follows the system's, tests and benchmarks set theirs. */                        \
    S(powerState, PowerState, "power state", AppProgram::screens, powerStateFollowing(program == AppProgram::app))                         \
    /* The secrets the user entered, over the system keyring. */                                                                 \
    S(credentials, CredentialStore, "credentials", AppProgram::app,                                                              \
        own(std::make_unique<CredentialStore>(std::make_unique<KeychainCredentialBackend>(QStringLiteral("Cofrelo")))))            \
    /* The widgets' reload requests. */                                                                                          \
    S(widgets, WidgetCenter, "widgets", AppProgram::writers, own(std::make_unique<WidgetCenter>()))                             \
    /* The sync to the widgets and the watch, over the default watch session (tests and benchmarks have no watch). */            \
    S(watchSync, FinanceSyncManager, "watch sync", AppProgram::writers,                                                          \
        own(std::make_unique<FinanceSyncManager>(watchSession(program), s.widgets(), s.settings())))                              \
    /* The app's entries in the system search; the app's is filled again at once when damaged or replaced. */                   \
    S(search, SpotlightManager, "search", AppProgram::writers & ~AppProgram::benchmarks, searchOverStore(s, program))           \
    /* The inquiries offered to the intent host (made by the layer above, Intents). */                                           \
    S(donations, FinanceIntentDonationManager, "donations", AppProgram::writers, AppServices::makeDonations())                   \
    /* The cloud model's client, over the app's settings and keyring; unconfigured, every request fails at once. */              \
    S(cloudModel, GeminiService, "cloud model", AppProgram::app,                                                                 \
        own(std::make_unique<GeminiService>(s.settings(), s.credentials(), GeminiService::builtInDeployment())))                  \
    /* The assistant service: the road a prompt takes, documents read, side requests. */                                         \
    S(assistant, FinanceAIService, "assistant", AppProgram::screens, assistantOver(s, program))                                 \
    /* The assistant's requests in progress, one per conversation; they end before the assistant they ask. */                   \
    S(chatTasks, AIChatTaskManager, "chat tasks", AppProgram::screens, own(std::make_unique<AIChatTaskManager>(s.assistant(), s.messageBoard()))) \
    /* The amounts kept from onlookers. */                                                                                       \
    S(privacy, PrivacyManager, "privacy", AppProgram::screens, own(std::make_unique<PrivacyManager>(s.settings())))             \
    /* The store's cloud mirroring as the screens tell it, over this machine's container. */                                     \
    S(cloudSync, FinanceCloudSyncManager, "cloud sync", AppProgram::screens,                                                    \
        own(std::make_unique<FinanceCloudSyncManager>(CloudContainer::local(), s.settings(), s.messageBoard())))                 \
    /* The device's speech recogniser, for the assistant's dictation. */                                                         \
    S(speech, SpeechRecognizerManager, "speech", AppProgram::app | AppProgram::tests,                                            \
        own(std::make_unique<SpeechRecognizerManager>(SpeechRecognizerManager::deviceSources())))
