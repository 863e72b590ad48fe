#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "Engine/FinanceModels.h"
#include "Models/VirtualTransaction.h"
#include "Views/Home/DashboardSection.h"

// The home screen's dark header: which of its blocks show, the card in front, that account's
// summary card (or the summary cards row) and the pending list under it. The values are worked
// out once per change of the screen's state and kept until the next one.
class DashboardDarkHeaderController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    // Landscape: no top spacer.
    Q_PROPERTY(bool forceShowAllDetails READ forceShowAllDetails WRITE setForceShowAllDetails NOTIFY forceShowAllDetailsChanged)
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY activeIndexChanged)
    Q_PROPERTY(bool showsTopSpacer READ showsTopSpacer NOTIFY showsTopSpacerChanged)
    Q_PROPERTY(double topSpacerHeight READ topSpacerHeight NOTIFY topSpacerHeightChanged)
    Q_PROPERTY(bool showsAlertsSection READ showsAlertsSection NOTIFY showsAlertsSectionChanged)
    Q_PROPERTY(int walletReviewCount READ walletReviewCount NOTIFY walletReviewCountChanged)
    Q_PROPERTY(bool showsWalletBanner READ showsWalletBanner NOTIFY showsWalletBannerChanged)
    // The screen's store, for the banner's own count.
    Q_PROPERTY(QObject* modelContext READ modelContextObject NOTIFY screenChanged)
    // Everything under the hero (hidden while the cards are expanded).
    Q_PROPERTY(bool showsSummaryBlock READ showsSummaryBlock NOTIFY showsSummaryBlockChanged)
    Q_PROPERTY(bool showsAccountSummaryCard READ showsAccountSummaryCard NOTIFY showsAccountSummaryCardChanged)
    // "cardPayments", "cardMonth", "incomeExpense", or empty without an account in front.
    Q_PROPERTY(QString summaryForm READ summaryForm NOTIFY summaryFormChanged)
    Q_PROPERTY(QString accentColor READ accentColor NOTIFY accentColorChanged)
    Q_PROPERTY(double summaryTopMargin READ summaryTopMargin NOTIFY summaryTopMarginChanged)
    // Maps: icon, iconColor, title, text, amountColor, titleColor.
    Q_PROPERTY(QVariantList summaryColumns READ summaryColumns NOTIFY summaryColumnsChanged)
    Q_PROPERTY(bool showsSummaryCardsRow READ showsSummaryCardsRow NOTIFY showsSummaryCardsRowChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingChanged)
    // The pending list's ids in order (a change of membership or order changes it).
    Q_PROPERTY(QString pendingKey READ pendingKey NOTIFY pendingChanged)
    Q_PROPERTY(bool simulationActive READ simulationActive NOTIFY simulationActiveChanged)
public:
    explicit DashboardDarkHeaderController(QObject* parent = nullptr);

    bool forceShowAllDetails() const { return m_forceShowAllDetails; }
    void setForceShowAllDetails(bool force);
    int activeIndex() const { return m_activeIndex; }
    bool showsTopSpacer() const { return m_showsTopSpacer; }
    double topSpacerHeight() const { return m_topSpacerHeight; }
    bool showsAlertsSection() const { return m_showsAlerts; }
    int walletReviewCount() const { return m_walletReviewCount; }
    bool showsWalletBanner() const { return m_showsWalletBanner; }
    QObject* modelContextObject() const;
    bool showsSummaryBlock() const { return m_showsSummaryBlock; }
    bool showsAccountSummaryCard() const { return m_showsAccountSummaryCard; }
    QString summaryForm() const { return m_summaryForm; }
    QString accentColor() const { return m_accentColor; }
    double summaryTopMargin() const { return m_summaryTopMargin; }
    QVariantList summaryColumns() const { return m_summaryColumns; }
    bool showsSummaryCardsRow() const { return m_showsSummaryCardsRow; }
    int pendingCount() const { return int(m_pending.size()); }
    QString pendingKey() const { return m_pendingKey; }
    bool simulationActive() const { return m_simulationActive; }

    // The entries handed to the pending section, and the summary of the account in front.
    const QList<VirtualTransaction>& pendingList() const { return m_pending; }
    const ActiveAccountSummary& activeSummary() const { return m_summary; }
    // Times the pending list and the summary were worked out.
    int evaluations() const { return m_evaluations; }

    // The banner of purchases waiting for review was tapped.
    Q_INVOKABLE void openWalletReviews();

signals:
    void forceShowAllDetailsChanged();
    void activeIndexChanged();
    void showsTopSpacerChanged();
    void topSpacerHeightChanged();
    void showsAlertsSectionChanged();
    void walletReviewCountChanged();
    void showsWalletBannerChanged();
    void showsSummaryBlockChanged();
    void showsAccountSummaryCardChanged();
    void summaryFormChanged();
    void accentColorChanged();
    void summaryTopMarginChanged();
    void summaryColumnsChanged();
    void showsSummaryCardsRowChanged();
    void pendingChanged();
    void simulationActiveChanged();

private:
    void screenAttached(DashboardState* screen) override;
    // The layout flags (cheap).
    void refreshLayout();
    // The pending list and the account summary: when the figures, the list's filters, the basis
    // or the card in front changed.
    void refreshFigures();
    void refresh();

    bool m_forceShowAllDetails = false;
    int m_activeIndex = -1;
    bool m_showsTopSpacer = true;
    double m_topSpacerHeight = 32;
    bool m_showsAlerts = false;
    int m_walletReviewCount = 0;
    bool m_showsWalletBanner = false;
    bool m_showsSummaryBlock = true;
    bool m_showsAccountSummaryCard = false;
    QString m_summaryForm;
    QString m_accentColor;
    double m_summaryTopMargin = 14;
    QVariantList m_summaryColumns;
    bool m_showsSummaryCardsRow = true;
    QList<VirtualTransaction> m_pending;
    QString m_pendingKey;
    ActiveAccountSummary m_summary;
    bool m_simulationActive = false;
    int m_evaluations = 0;
    QString m_evaluationKey;
    // The store revision the review count was taken at.
    qint64 m_reviewsRevision = -1;
    int m_listRevision = 0;
    int m_simulationRevision = 0;
};
