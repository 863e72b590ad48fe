#pragma once

#include <QString>

// Arguments a program hands to a running app through the single-instance hand-off.
namespace IntentHandOff {

// The store was written by another process: merge its changes.
inline const QString storeChanged = QStringLiteral("--store-changed");
// Open the pending Wallet review sheet ("OpenPendingWalletReviews").
inline const QString openPendingWalletReviews = QStringLiteral("--open-pending-wallet-reviews");

} // namespace IntentHandOff
