#pragma once

#include <QString>

// Names of the in-process notifications the app shell posts or observes.
namespace ShellNotifications {

inline const QString resetDashboardToRoot = QStringLiteral("ResetDashboardToRoot");
inline const QString resetRecurringToRoot = QStringLiteral("ResetRecurringToRoot");
inline const QString resetObjectivesToRoot = QStringLiteral("ResetObjectivesToRoot");
inline const QString resetAIChatToRoot = QStringLiteral("ResetAIChatToRoot");
inline const QString resetSettingsToRoot = QStringLiteral("ResetSettingsToRoot");

inline const QString openAccountFromWidget = QStringLiteral("OpenAccountFromWidget");
inline const QString openAccountFromSpotlight = QStringLiteral("OpenAccountFromSpotlight");
inline const QString openBudgetsFromWidget = QStringLiteral("OpenBudgetsFromWidget");
inline const QString openTDCPaymentBreakdown = QStringLiteral("OpenTDCPaymentBreakdown");
inline const QString openTransactionDetail = QStringLiteral("OpenTransactionDetail");
inline const QString dismissAccountDetail = QStringLiteral("DismissAccountDetail");
inline const QString setAccountingBasis = QStringLiteral("SetAccountingBasis");
inline const QString resetSelectedAccount = QStringLiteral("ResetSelectedAccount");
inline const QString openPendingWalletReviews = QStringLiteral("OpenPendingWalletReviews");

inline const QString openObjectiveFromSpotlight = QStringLiteral("OpenObjectiveFromSpotlight");
inline const QString openAIChatSession = QStringLiteral("OpenAIChatSession");
inline const QString switchToDashboardTab = QStringLiteral("SwitchToDashboardTab");
inline const QString showOnboarding = QStringLiteral("ShowOnboarding");
inline const QString requestShowHomeTutorial = QStringLiteral("RequestShowHomeTutorial");

inline const QString selectAccountInDashboard = QStringLiteral("SelectAccountInDashboard");
inline const QString selectObjectiveFromSpotlight = QStringLiteral("SelectObjectiveFromSpotlight");
inline const QString selectAIChatSession = QStringLiteral("SelectAIChatSession");
inline const QString selectAIChatSessionId = QStringLiteral("SelectAIChatSessionId");
inline const QString startHomeTutorial = QStringLiteral("StartHomeTutorial");

// The assistant input's prompt (object: the text) and stop (object: the conversation's id).
inline const QString sendChatMessageFromGlobalInput = QStringLiteral("SendChatMessageFromGlobalInput");
inline const QString cancelAIChatGeneration = QStringLiteral("CancelAIChatGeneration");
// The input bar's prompt while the chat list is shown (object: the trimmed text).
inline const QString sendChatFromChatListView = QStringLiteral("SendChatFromChatListView");
// The input bar's command for the home screen and its floating-chat follow-up (object: the
// text); the home screen's answer that the command was handled (no object).
inline const QString executeAIAssistantCommand = QStringLiteral("ExecuteAIAssistantCommand");
inline const QString sendFloatingChatMessage = QStringLiteral("SendFloatingChatMessage");
inline const QString aiAssistantCommandFinished = QStringLiteral("AIAssistantCommandFinished");

// Platform events, posted by the app type for the views that follow them.
inline const QString applicationWillResignActive = QStringLiteral("ApplicationWillResignActive");
inline const QString keyboardWillHide = QStringLiteral("KeyboardWillHide");
// User-info key of keyboardWillHide: the animation duration in seconds (double).
inline const QString keyboardAnimationDurationKey = QStringLiteral("animationDuration");

} // namespace ShellNotifications
