#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Engine/FinanceModels.h"
#include "Platform/Date.h"
#include "Views/WalletCards/MotionObserver.h"
#include "Views/WalletCards/WalletCardFace.h"
#include "Views/WalletCards/WalletCardPan.h"
#include "Views/WalletCards/WalletCardSlots.h"
#include "Views/WalletCards/WalletCardsFrame.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/WalletCards/WalletCardsServices.h"

class AppSettings;
class PowerState;

class FinanceAccount;
class QTimer;
class WalletCardsAnimator;
Q_MOC_INCLUDE("Models/FinanceAccount.h")

// The accounts stack: the dashboard's accounts as a wallet of cards. Holds the stack's inputs
// (the host writes them), its pan state, the low-power flag and the motion rule that runs the
// tilt sensor only while the tilt can be seen; places every card per frame and builds the card
// faces once per data change. The carousel position and the list flag belong to the host:
// the stack writes them and announces each write. A first long list of accounts is built
// in steps: the cards that can be on screen at once, then one more after each frame.
class WalletCardsPreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double containerWidth READ containerWidth WRITE setContainerWidth NOTIFY frameChanged)
    Q_PROPERTY(double carouselProgress READ carouselProgress WRITE setCarouselProgress NOTIFY carouselProgressChanged)
    Q_PROPERTY(bool showExpandedCards READ showExpandedCards WRITE setShowExpandedCards NOTIFY showExpandedCardsChanged)
    Q_PROPERTY(bool isSystemDarkMode READ isSystemDarkMode WRITE setSystemDarkMode NOTIFY isSystemDarkModeChanged)
    Q_PROPERTY(bool isMotionAllowed READ isMotionAllowed WRITE setMotionAllowed NOTIFY isMotionAllowedChanged)
    Q_PROPERTY(bool isLowPowerMode READ isLowPowerMode NOTIFY isLowPowerModeChanged)
    Q_PROPERTY(bool effectiveTiltEnabled READ effectiveTiltEnabled NOTIFY isLowPowerModeChanged)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY facesChanged)
    Q_PROPERTY(WalletCardSlots* builtCards READ builtCards CONSTANT)
    Q_PROPERTY(int facesRevision READ facesRevision NOTIFY facesChanged)
    Q_PROPERTY(int frameRevision READ frameRevision NOTIFY frameChanged)
    Q_PROPERTY(QVariantMap addCard READ addCard NOTIFY frameChanged)
    Q_PROPERTY(QVariantList headers READ headers NOTIFY frameChanged)
    Q_PROPERTY(double stackHeight READ stackHeight NOTIFY frameChanged)
    Q_PROPERTY(bool isCompressedMode READ isCompressedMode NOTIFY frameChanged)
    Q_PROPERTY(bool isPanning READ isPanning NOTIFY frameChanged)
    Q_PROPERTY(double centerOffset READ centerOffset NOTIFY frameChanged)
    Q_PROPERTY(QVariantList shineStops READ shineStops NOTIFY isSystemDarkModeChanged)
    Q_PROPERTY(MotionObserver* motionObserver READ motionObserver CONSTANT)

public:
    explicit WalletCardsPreviewModel(QObject* parent = nullptr);
    // The haptics it plays: those handed to it or its nearest parent, else those of the QML
    // engine that created it or that parent.
    void setServices(WalletCardsServices& services) { m_services.set(services); }
    ~WalletCardsPreviewModel() override;
    // The power state it follows, for one built without a parent that has one; else it finds
    // its parent's or its QML engine's when first read.
    void setPowerState(PowerState& power);

    // --- Inputs (the host) ---
    // The faces are built again only when `revision` or the account list changes, and
    // signalled only when one of them reads differently; the placements move only when the
    // accounts or their types do.
    void setData(const AccountList& accounts, const TransactionList& allTransactions, Date evaluatedTargetDate,
        const QHash<QUuid, CardFinancialData>& cachedCardData, qint64 revision);
    const AccountList& accounts() const { return m_accounts; }
    double containerWidth() const { return m_containerWidth; }
    void setContainerWidth(double width);
    double carouselProgress() const { return m_progress; }
    void setCarouselProgress(double progress);
    bool showExpandedCards() const { return m_showExpandedCards; }
    void setShowExpandedCards(bool shown);
    bool isSystemDarkMode() const { return m_darkMode; }
    void setSystemDarkMode(bool dark);
    bool isMotionAllowed() const { return m_motionAllowed; }
    void setMotionAllowed(bool allowed);
    void setScenePhaseActive(bool active);
    bool scenePhaseActive() const { return m_sceneActive; }
    // Clock of the debt label (tests pin it).
    void setNow(std::optional<Date> now) { m_now = now; }

    // --- State ---
    bool isLowPowerMode() const { return lowPower(); }
    bool enableCardTiltEffect() const;
    bool effectiveTiltEnabled() const { return enableCardTiltEffect() && !lowPower(); }
    const WalletCardPan::State& panState() const { return m_pan; }
    bool isPanning() const { return !m_pan.idle(); }
    MotionObserver* motionObserver() const { return m_motion; }
    // Faces are built this many times (tests and benchmarks).
    int faceBuilds() const { return m_faceBuilds; }
    // Faces written, one per card whose inputs moved.
    int faceWrites() const { return m_faceWrites; }
    const std::vector<WalletCardFace>& cardFaces() const { return m_faces; }
    WalletCardsFrame::Input frameInput() const;
    const WalletCardsFrame::Frame& frame() const;

    int cardCount() const { return int(m_accounts.size()); }
    // The cards built so far: a prefix of the accounts.
    WalletCardSlots* builtCards() const { return m_builtCards; }
    int builtCardCount() const { return m_builtCards->count(); }
    // A frame was shown: the next card still to build is built.
    Q_INVOKABLE void frameShown();
    int facesRevision() const { return m_facesRevision; }
    int frameRevision() const { return m_frameRevision; }
    // One card's face texts and placement; the revision argument only ties a QML binding to
    // the change signal.
    Q_INVOKABLE QVariantMap faceAt(int index, int revision = 0) const;
    Q_INVOKABLE QVariantMap placementAt(int index, int revision = 0) const;
    QVariantMap addCard() const;
    QVariantList headers() const;
    double stackHeight() const { return frame().stackHeight; }
    bool isCompressedMode() const { return frame().isCompressedMode; }
    double centerOffset() const { return frame().centerOffset; }
    // Opacities of the shine's seven stops in the current appearance.
    QVariantList shineStops() const;

    // --- Lifecycle ---
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // Runs the motion rule: the sensor runs only while motion is allowed, the scene is active,
    // the tilt is on, the cards are stacked and an account is (nearly) selected.
    void updateMotionState();

    // --- Pans and taps ---
    Q_INVOKABLE void panBegan(QPointF translation, QPointF velocity);
    Q_INVOKABLE void panChanged(QPointF translation, QPointF velocity);
    Q_INVOKABLE void panEnded(QPointF translation, QPointF velocity);
    Q_INVOKABLE void panCancelled();
    Q_INVOKABLE void cardTapped(int index);
    Q_INVOKABLE void addCardTapped();
    // The card menu.
    Q_INVOKABLE void detectDiscrepancy(int index);
    Q_INVOKABLE void editAccount(int index);
    bool isAnimating() const;
    // Jumps a running animation to its end (tests).
    void finishAnimations();

signals:
    void carouselProgressChanged();
    void showExpandedCardsChanged();
    void isSystemDarkModeChanged();
    void isMotionAllowedChanged();
    void isLowPowerModeChanged();
    void facesChanged();
    void frameChanged();
    // The stack's own writes of the host's values.
    void carouselProgressWritten(double progress);
    void showExpandedCardsWritten(bool shown);
    // The card at `index` was tapped in front; the host opens the card lists or leaves the account.
    void tapped(int index);
    void addTapped();
    void accountToEditRequested(FinanceAccount* account);
    void accountForDiscrepancyRequested(FinanceAccount* account);

private:
    EngineHandle m_engine { this };
    // The preferences, found as the engine is; their signals are followed from the first read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    // `tappedIndex`: the card a tap's outcome is about.
    void apply(const WalletCardPan::Outcome& outcome, int tappedIndex = -1);
    void writeProgress(double progress);
    void writeExpanded(bool shown);
    void setDragOffset(double offset);
    void resetPan();
    void readLowPower();
    bool lowPower() const;
    void rebuildFaces();
    void invalidateFrame();
    // Builds at least the cards that can be on screen now, and the rest in later steps.
    void updateBuiltCards();
    void buildMoreCards();
    static QVariantMap cardMap(const WalletCardsFrame::Card& card);

    AccountList m_accounts;
    TransactionList m_transactions;
    Date m_evaluatedTargetDate;
    QHash<QUuid, CardFinancialData> m_cached;
    qint64 m_revision = -1;
    std::vector<WalletCardFace> m_faces;
    // What each face of m_faces was written from, in the same order: the account's shown
    // fields, its figures and whether its month is the current one.
    struct FaceInputs {
        FinanceAccount* account = nullptr;
        QString name;
        QString typeRaw;
        QString currencyCode;
        QString icon;
        QString colorHex;
        std::optional<int> statementDay;
        std::optional<int> paymentDay;
        bool yieldEnabled = false;
        std::optional<double> yieldRate;
        std::optional<QString> rewardUnitTypeRaw;
        std::optional<QString> rewardUnitName;
        bool simulated = false;
        std::optional<double> endOfMonthBalance;
        std::array<double, 6> figures {};
        QString exigibleLabel;
        bool isSettled = false;
        QString cardHeroLabel;
        bool sameMonth = false;
        bool operator==(const FaceInputs&) const = default;
    };
    static FaceInputs faceInputs(
        FinanceAccount* account, const std::optional<CardFinancialData>& cached, const SharedCardMetrics& metrics, bool sameMonth);
    std::vector<FaceInputs> m_faceInputs;
    // The language, formats, masking and time zone the kept faces were written in.
    QString m_faceEnvironment;
    int m_faceBuilds = 0;
    int m_faceWrites = 0;
    int m_facesRevision = 0;
    // The accounts the frame was placed for.
    QList<WalletCardsGeometry::CardKey> m_cardKeys;
    std::optional<Date> m_now;
    WalletCardSlots* m_builtCards = nullptr;
    // Steps of a first build that no frame followed.
    QTimer* m_buildStep = nullptr;

    double m_containerWidth = 390;
    double m_progress = -1;
    bool m_showExpandedCards = false;
    bool m_darkMode = false;
    bool m_motionAllowed = true;
    bool m_sceneActive = true;
    bool m_lowPower = false;
    PowerState* m_power = nullptr;
    bool m_onScreen = false;
    WalletCardPan::State m_pan;
    MotionObserver* m_motion = nullptr;
    WalletCardsAnimator* m_animator = nullptr;
    mutable std::optional<WalletCardsFrame::Frame> m_frame;
    int m_frameRevision = 0;
    AreaServicesHandle<WalletCardsServices> m_services { this };
};
