/*
 * Drives the wallet stack for QML from three caches: card faces, the placed frame and the number
 * of card slots built. setData() refreshes the faces and slots, and places the cards anew only if
 * the account keys changed; other input changes drop the frame through invalidateFrame(), and
 * frame() computes it again on the next read. Gestures go through WalletCardPan, whose outcome
 * apply() turns into progress writes, signals, haptics and an animation. updateMotionState() has
 * to follow every change to a condition it reads, since nothing polls those conditions.
 */
#include "Views/WalletCards/WalletCardsPreviewModel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QGuiApplication>
#include <QTimer>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/PowerState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/WalletCards/WalletCardsAnimator.h"
#include "Views/WalletCards/WalletCardsServices.h"

namespace {

// Cards that can be on screen at once around the front one (the stack's peeks and the first
// rows of the lists), and the cards built per later step of a first build: one, a few ms, so
// that no step holds a frame or a tap up.
constexpr int cardsOnScreen = 10;
constexpr int cardsPerStep = 1;
// A step follows each shown frame, or this long after the last one when no frame comes.
constexpr int buildStepMs = 20;

} // namespace

WalletCardsPreviewModel::WalletCardsPreviewModel(QObject* parent)
    : QObject(parent)
    , m_motion(new MotionObserver(this))
    , m_animator(new WalletCardsAnimator(this))
{
    m_builtCards = new WalletCardSlots(this);
    m_buildStep = new QTimer(this);
    // One timeout builds one step; buildMoreCards() starts the timer again while cards are left.
    m_buildStep->setSingleShot(true);
    m_buildStep->setInterval(buildStepMs);
    connect(m_buildStep, &QTimer::timeout, this, &WalletCardsPreviewModel::buildMoreCards);
    connect(m_motion, &MotionObserver::attitudeChanged, this, &WalletCardsPreviewModel::invalidateFrame);
    // Amounts are masked or shown again: the faces are written again.
    ServicesLookup::followMasking(*this, [this] { rebuildFaces(); });
    // Without a QGuiApplication the cast gives null and the scene keeps its default of active.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_sceneActive = app->applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setScenePhaseActive(state == Qt::ApplicationActive); });
    }
}

WalletCardsPreviewModel::~WalletCardsPreviewModel() = default;

// The frame depends on the tilt setting and so does the sensor, so both are brought up to date.
void WalletCardsPreviewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::enableCardTiltEffectChanged, this, [this] {
        invalidateFrame();
        updateMotionState();
    });
}

bool WalletCardsPreviewModel::enableCardTiltEffect() const
{
    return m_settings.get().enableCardTiltEffect();
}

void WalletCardsPreviewModel::setData(const AccountList& accounts, const TransactionList& allTransactions,
    Date evaluatedTargetDate, const QHash<QUuid, CardFinancialData>& cachedCardData, qint64 revision)
{
    // Not QList's ==, which hands two empty lists' null data to memcmp.
    const bool sameAccounts = accounts.size() == m_accounts.size() && std::equal(accounts.cbegin(), accounts.cend(), m_accounts.cbegin());
    // Stored before the early return, so a later rebuild, such as the one after a masking change,
    // uses the newest values even though they do not cause a rebuild by themselves.
    m_transactions = allTransactions;
    m_evaluatedTargetDate = evaluatedTargetDate;
    m_cached = cachedCardData;
    if (sameAccounts && revision == m_revision)
        return;
    // Cards follow an account list that was all built at once; a first list is built in steps.
    const bool allBuilt = !m_accounts.isEmpty() && builtCardCount() >= cardCount();
    // The built state had to be read before this assignment, because cardCount() counts the new
    // list from here on.
    m_accounts = accounts;
    m_revision = revision;
    // Faces come before the slots grow, so that a card created for a new slot already finds its
    // texts in faceAt().
    rebuildFaces();
    if (allBuilt)
        m_builtCards->setCount(cardCount());
    else
        updateBuiltCards();
    QList<WalletCardsGeometry::CardKey> keys;
    keys.reserve(m_accounts.size());
    for (FinanceAccount* a : m_accounts)
        keys.append({ a->id, a->type() });
    // The keys hold only id and type, so a new name or balance rewrites a face but leaves the
    // placed frame as it is.
    if (keys == m_cardKeys)
        return;
    m_cardKeys = std::move(keys);
    invalidateFrame();
}

// Copies the values a face depends on, because an account can change in place behind the same
// pointer. A field newly shown on the face has to be added here and to FaceInputs; otherwise a
// change to it alone would leave the old face standing.
WalletCardsPreviewModel::FaceInputs WalletCardsPreviewModel::faceInputs(
    FinanceAccount* account, const std::optional<CardFinancialData>& cached, const SharedCardMetrics& metrics, bool sameMonth)
{
    FaceInputs in;
    in.account = account;
    in.name = account->name;
    in.typeRaw = account->typeRaw;
    in.currencyCode = account->currencyCode;
    in.icon = account->icon;
    in.colorHex = account->colorHex;
    in.statementDay = account->statementDay;
    in.paymentDay = account->paymentDay;
    in.yieldEnabled = account->yieldEnabled;
    in.yieldRate = account->yieldRate;
    in.rewardUnitTypeRaw = account->rewardUnitTypeRaw;
    in.rewardUnitName = account->rewardUnitName;
    in.simulated = cached && cached->isSimulated;
    in.endOfMonthBalance = cached ? cached->endOfMonthBalance : std::nullopt;
    in.figures = { metrics.balance, metrics.displayBalance, metrics.totalDebt, metrics.available, metrics.creditLimit,
        metrics.pagoExigible };
    in.exigibleLabel = metrics.exigibleLabel;
    in.isSettled = metrics.isSettled;
    in.cardHeroLabel = metrics.cardHeroLabel;
    in.sameMonth = sameMonth;
    return in;
}

// Works out the figures of every account, but writes a face only when its inputs differ from those
// of the kept one. Runs from setData() and whenever masking is switched.
void WalletCardsPreviewModel::rebuildFaces()
{
    ++m_faceBuilds;
    const Date now = m_now.value_or(Clock::now());
    const Calendar calendar = Calendar::current();
    const bool sameMonth = calendar.startOfMonth(m_evaluatedTargetDate) == calendar.startOfMonth(now);
    // The texts around the amounts and the amounts' format: a face whose inputs stayed within
    // them is not written again.
    const QString environment = QStringList { appQtLocale().name(),
        TextLookup::installed()->currentLocaleIdentifier(), QString::number(Currency::isPrivacyMaskingEnabled()),
        calendar.timeZoneId() }
                                    .join(QLatin1Char('|'));
    if (environment != m_faceEnvironment) {
        // With no old inputs to match, every face is written again in the new language, format,
        // masking or time zone.
        m_faceInputs.clear();
        m_faceEnvironment = environment;
    }
    // The new lists are filled beside the old ones, which the loop still searches for faces to
    // keep.
    std::vector<WalletCardFace> faces;
    std::vector<FaceInputs> inputs;
    faces.reserve(size_t(m_accounts.size()));
    inputs.reserve(size_t(m_accounts.size()));
    for (FinanceAccount* account : m_accounts) {
        std::optional<CardFinancialData> cached;
        if (const auto it = m_cached.constFind(account->id); it != m_cached.constEnd())
            cached = *it;
        const SharedCardMetrics metrics = m_engine.get().summaries().cardMetrics(account, cached, m_transactions, m_evaluatedTargetDate);
        FaceInputs in = faceInputs(account, cached, metrics, sameMonth);
        // The account's last face, looked for at the same place first. An amount without a
        // currency of its own is written in the base currency, which is not in the environment.
        size_t kept = faces.size();
        // When the first of three accounts is removed, the next one is now at place 0 but its face
        // is found at old place 1. An account not found leaves `kept` equal to the size of
        // m_faceInputs, which the test below turns into a fresh write.
        if (kept >= m_faceInputs.size() || m_faceInputs[kept].account != account)
            kept = size_t(std::find_if(m_faceInputs.cbegin(), m_faceInputs.cend(), [account](const FaceInputs& f) { return f.account == account; })
                - m_faceInputs.cbegin());
        if (kept < m_faceInputs.size() && kept < m_faces.size() && m_faceInputs[kept] == in && !in.currencyCode.isEmpty())
            faces.push_back(m_faces[kept]);
        else {
            ++m_faceWrites;
            faces.push_back(WalletCardFace::make(*account, cached, metrics, m_evaluatedTargetDate, now));
        }
        inputs.push_back(std::move(in));
    }
    // Replaced even when no face reads differently, so that the next rebuild compares with the
    // latest inputs. Both lists stay in account order and of equal length.
    m_faceInputs = std::move(inputs);
    // A different number of accounts makes the lists unequal too, so bindings on cardCount are
    // also told through facesChanged.
    if (faces == m_faces)
        return;
    m_faces = std::move(faces);
    ++m_facesRevision;
    emit facesChanged();
}

void WalletCardsPreviewModel::updateBuiltCards()
{
    const int n = cardCount();
    // Counts from the card at or just after the position: at 2.3 the front is 3, so at least 13
    // slots are wanted, limited by the number of accounts. Before the first account it counts from
    // 0.
    const int front = m_progress > 0 ? int(std::ceil(m_progress)) : 0;
    // The count already built is a lower limit, so moving back never takes cards away; only a
    // shorter account list does.
    m_builtCards->setCount(std::min(n, std::max(builtCardCount(), front + cardsOnScreen)));
    if (builtCardCount() < n)
        m_buildStep->start();
    else
        m_buildStep->stop();
}

// Reached from the timer and from frameShown(). Starting a running timer restarts its interval, so
// the wait counts from the latest step, and a timeout left over after the last card just sets the
// same count again.
void WalletCardsPreviewModel::buildMoreCards()
{
    const int n = cardCount();
    m_builtCards->setCount(std::min(n, builtCardCount() + cardsPerStep));
    if (builtCardCount() < n)
        m_buildStep->start();
}

void WalletCardsPreviewModel::frameShown()
{
    if (builtCardCount() < cardCount())
        buildMoreCards();
}

void WalletCardsPreviewModel::invalidateFrame()
{
    // Dropped before the signal, because a binding that reads the placement while the signal is
    // delivered would otherwise get the old frame.
    m_frame.reset();
    ++m_frameRevision;
    emit frameChanged();
}

WalletCardsFrame::Input WalletCardsPreviewModel::frameInput() const
{
    WalletCardsFrame::Input in;
    in.geometry.containerWidth = m_containerWidth;
    in.geometry.carouselProgress = m_progress;
    in.geometry.showExpandedCards = m_showExpandedCards;
    // Takes the keys setData() stored last and not m_accounts, so the frame changes its cards only
    // when setData() has replaced the keys.
    in.geometry.accounts = m_cardKeys;
    in.isMotionAllowed = m_motionAllowed;
    in.scenePhaseActive = m_sceneActive;
    in.enableCardTiltEffect = enableCardTiltEffect();
    in.isLowPowerMode = lowPower();
    in.roll = m_motion->roll();
    in.pitch = m_motion->pitch();
    in.dragVerticalOffset = m_pan.dragVerticalOffset;
    return in;
}

// The reference holds only until the next invalidateFrame(), which destroys the cached frame; do
// not keep it across a setter or a signal.
const WalletCardsFrame::Frame& WalletCardsPreviewModel::frame() const
{
    if (!m_frame)
        m_frame = WalletCardsFrame::compute(frameInput());
    return *m_frame;
}

// The keys are the property names QML reads from the map, so renaming one here needs the same
// change there.
QVariantMap WalletCardsPreviewModel::cardMap(const WalletCardsFrame::Card& c)
{
    const auto shadow = [](const WalletCardEffects::Shadow& s) {
        return QVariantMap { { QStringLiteral("opacity"), s.opacity }, { QStringLiteral("radius"), s.radius },
            { QStringLiteral("x"), s.x }, { QStringLiteral("y"), s.y } };
    };
    const auto& b = c.background;
    return {
        { QStringLiteral("x"), c.x },
        { QStringLiteral("y"), c.y },
        { QStringLiteral("width"), c.width },
        { QStringLiteral("height"), c.height },
        { QStringLiteral("cornerRadius"), c.cornerRadius },
        { QStringLiteral("scale"), c.scale },
        { QStringLiteral("z"), c.zIndex },
        { QStringLiteral("rotationY"), c.rotationY },
        { QStringLiteral("rotationX"), c.rotationX },
        { QStringLiteral("dim"), c.dim },
        { QStringLiteral("progressDiff"), c.progressDiff },
        { QStringLiteral("dx"), c.dx },
        { QStringLiteral("dy"), c.dy },
        { QStringLiteral("dropShadowOpacity"), c.dropShadowOpacity },
        { QStringLiteral("shineOpacity"), b.shineOpacity },
        { QStringLiteral("gradientStart"), QPointF(b.gradientStartX, b.gradientStartY) },
        { QStringLiteral("gradientEnd"), QPointF(b.gradientEndX, b.gradientEndY) },
        { QStringLiteral("contactShadow"), shadow(b.contact) },
        { QStringLiteral("mainShadow"), shadow(b.main) },
        { QStringLiteral("glowShadow"), shadow(b.glow) },
    };
}

QVariantMap WalletCardsPreviewModel::placementAt(int index, int) const
{
    const auto& f = frame();
    // Checked against the frame's own cards, since setData() announces new faces and slots before
    // it replaces the keys the frame is placed from. Until then a new index gets an empty map.
    if (index < 0 || size_t(index) >= f.cards.size())
        return {};
    return cardMap(f.cards[size_t(index)]);
}

QVariantMap WalletCardsPreviewModel::addCard() const
{
    return cardMap(frame().addCard);
}

QVariantList WalletCardsPreviewModel::shineStops() const
{
    QVariantList out;
    // Depends on the appearance alone, which is why the property is tied to the dark mode signal
    // and not to the frame.
    const auto stops = WalletCardEffects::shineStops(m_darkMode);
    for (double opacity : stops.opacity)
        out.append(opacity);
    return out;
}

QVariantList WalletCardsPreviewModel::headers() const
{
    QVariantList out;
    // The frame carries only the type and position of a header; its title is made in the current
    // language on each read.
    for (const auto& h : frame().headers)
        out.append(QVariantMap { { QStringLiteral("title"), h.type.localizedName().toUpper() }, { QStringLiteral("y"), h.y } });
    return out;
}

QVariantMap WalletCardsPreviewModel::faceAt(int index, int) const
{
    if (index < 0 || size_t(index) >= m_faces.size())
        return {};
    const WalletCardFace& f = m_faces[size_t(index)];
    {
        // QML gets the column as a word, and an empty text when the face has neither points nor
        // yield.
        const char* column = f.rightColumn == WalletCardFace::RightColumn::points ? "points"
            : f.rightColumn == WalletCardFace::RightColumn::yield                 ? "yield"
                                                                                  : "";
        return QVariantMap {
            { QStringLiteral("name"), f.name },
            { QStringLiteral("currencyCode"), f.currencyCode },
            { QStringLiteral("icon"), f.icon },
            { QStringLiteral("colorHex"), f.colorHex },
            { QStringLiteral("typeName"), f.typeName },
            { QStringLiteral("isCredit"), f.isCredit },
            { QStringLiteral("isSimulated"), f.isSimulated },
            { QStringLiteral("isSettled"), f.isSettled },
            { QStringLiteral("cutoffLine"), f.cutoffLine },
            { QStringLiteral("compactFigureLabel"), f.compactFigureLabel },
            { QStringLiteral("compactFigureText"), f.compactFigureText },
            { QStringLiteral("compactDetailText"), f.compactDetailText },
            { QStringLiteral("dueLabel"), f.dueLabel },
            { QStringLiteral("dueAmountText"), f.dueAmountText },
            { QStringLiteral("debtLabel"), f.debtLabel },
            { QStringLiteral("debtText"), f.debtText },
            { QStringLiteral("availableText"), f.availableText },
            { QStringLiteral("limitText"), f.limitText },
            { QStringLiteral("heroLabel"), f.heroLabel },
            { QStringLiteral("heroAmountText"), f.heroAmountText },
            { QStringLiteral("rightColumn"), QString::fromLatin1(column) },
            { QStringLiteral("pointsLabel"), f.pointsLabel },
            { QStringLiteral("pointsValue"), f.pointsValue },
            { QStringLiteral("endOfMonthText"), f.endOfMonthText },
            { QStringLiteral("rateText"), f.rateText },
        };
    }
}

void WalletCardsPreviewModel::setContainerWidth(double width)
{
    // NaN equals nothing, itself included, so the comparison alone would let it through and it
    // would spread into the placements.
    if (!std::isfinite(width) || width == m_containerWidth)
        return;
    m_containerWidth = width;
    invalidateFrame();
}

// Takes any finite value as given; the range is kept by writeProgress(), for the stack's own
// writes only.
void WalletCardsPreviewModel::setCarouselProgress(double progress)
{
    if (!std::isfinite(progress) || progress == m_progress)
        return;
    m_progress = progress;
    emit carouselProgressChanged();
    // During a first build, a jump ahead builds the cards around the new position at once: at
    // position 20 of 40 accounts the slots grow to 30 without waiting for the steps.
    if (builtCardCount() < cardCount())
        updateBuiltCards();
    invalidateFrame();
    updateMotionState();
}

void WalletCardsPreviewModel::setShowExpandedCards(bool shown)
{
    if (shown == m_showExpandedCards)
        return;
    m_showExpandedCards = shown;
    // Opening the list ends a drag in progress, so that neither its vertical offset nor its start
    // position is left when the stack is shown again.
    if (shown) {
        m_pan.dragVerticalOffset = 0;
        m_pan.verticalDrag = WalletCardPan::VerticalDrag::none;
        m_pan.dragStartProgress = WalletCardPan::idleStart;
    }
    emit showExpandedCardsChanged();
    invalidateFrame();
    updateMotionState();
}

void WalletCardsPreviewModel::setSystemDarkMode(bool dark)
{
    if (dark == m_darkMode)
        return;
    // The frame takes no account of the appearance, so it stays valid.
    m_darkMode = dark;
    emit isSystemDarkModeChanged();
}

void WalletCardsPreviewModel::setMotionAllowed(bool allowed)
{
    if (allowed == m_motionAllowed)
        return;
    m_motionAllowed = allowed;
    emit isMotionAllowedChanged();
    invalidateFrame();
    updateMotionState();
}

void WalletCardsPreviewModel::setScenePhaseActive(bool active)
{
    if (active == m_sceneActive)
        return;
    m_sceneActive = active;
    invalidateFrame();
    updateMotionState();
}

void WalletCardsPreviewModel::setPowerState(PowerState& power)
{
    // The earlier source is let go first, or its changes would go on updating this model.
    if (m_power)
        disconnect(m_power, nullptr, this, nullptr);
    m_power = &power;
    // Read without a signal, because lowPower() may come here in the middle of a property read.
    m_lowPower = power.isLowPowerModeEnabled();
    connect(&power, &PowerState::powerStateChanged, this, [this] {
        readLowPower();
        updateMotionState();
    });
}

// Finds the power state on the first read, which is why a const getter has to cast; later reads
// return the flag that readLowPower() keeps current.
bool WalletCardsPreviewModel::lowPower() const
{
    if (!m_power)
        const_cast<WalletCardsPreviewModel*>(this)->setPowerState(ServicesLookup::powerState(this));
    return m_lowPower;
}

void WalletCardsPreviewModel::readLowPower()
{
    (void)lowPower();
    // The call above makes sure m_power is set. If it was found only just now, the two values
    // agree and nothing is announced.
    const bool low = m_power->isLowPowerModeEnabled();
    if (low == m_lowPower)
        return;
    m_lowPower = low;
    emit isLowPowerModeChanged();
    invalidateFrame();
}

void WalletCardsPreviewModel::updateMotionState()
{
    // Besides the settings, the stack has to be on screen. The limit of -0.2 lets the sensor start
    // shortly before the first account is centred at 0, and keeps it off at the resting position
    // of -1.
    const bool run = m_onScreen && m_motionAllowed && m_sceneActive && effectiveTiltEnabled() && !m_showExpandedCards
        && m_progress >= -0.2;
    if (run)
        m_motion->start();
    else
        m_motion->stop();
}

void WalletCardsPreviewModel::appeared()
{
    m_onScreen = true;
    // Clears a drag that was cut short when the stack was last hidden. The motion rule comes last
    // because it reads the flags brought up to date here.
    resetPan();
    readLowPower();
    updateMotionState();
}

void WalletCardsPreviewModel::disappeared()
{
    // Cleared as well as stopping the sensor, so that a later setting or progress change cannot
    // start it while the stack is hidden.
    m_onScreen = false;
    m_motion->stop();
}

void WalletCardsPreviewModel::resetPan()
{
    m_pan = {};
    invalidateFrame();
}

void WalletCardsPreviewModel::writeProgress(double progress)
{
    const double n = double(m_accounts.size());
    // The range runs from -1, before the first account, to n, the add card: with three accounts
    // 3.4 becomes 3 and -1.5 becomes -1.
    progress = std::min(std::max(-1.0, progress), n);
    if (progress == m_progress)
        return;
    setCarouselProgress(progress);
    // Sent only for the stack's own writes, after the general change signal, so the host can tell
    // them from values it set itself.
    emit carouselProgressWritten(progress);
}

void WalletCardsPreviewModel::writeExpanded(bool shown)
{
    if (shown == m_showExpandedCards)
        return;
    setShowExpandedCards(shown);
    emit showExpandedCardsWritten(shown);
}

void WalletCardsPreviewModel::setDragOffset(double offset)
{
    if (offset == m_pan.dragVerticalOffset)
        return;
    m_pan.dragVerticalOffset = offset;
    invalidateFrame();
}

// Carries out what a gesture decided: the direct progress first, then haptics and tap signals,
// then the animated part. The animated values of an outcome are used only if it also names an
// animation.
void WalletCardsPreviewModel::apply(const WalletCardPan::Outcome& out, int tappedIndex)
{
    if (out.progress)
        writeProgress(*out.progress);
    // The gesture may have changed m_pan without moving the progress, and the frame reads the
    // vertical offset from there.
    invalidateFrame();
    if (out.hapticNow)
        m_services.get().mediumImpact();
    if (out.callOnTap)
        emit tapped(tappedIndex);
    if (out.callOnAddTap)
        emit addTapped();
    if (!out.animation)
        return;
    if (out.animatedExpanded)
        writeExpanded(*out.animatedExpanded);
    // Start values are read after the signals and after the list flag is written, because both can
    // change them: opening the list sets the drag offset to 0, and a tap handler may move the
    // progress.
    const double fromProgress = m_progress;
    const double fromOffset = m_pan.dragVerticalOffset;
    const std::optional<double> toProgress = out.animatedProgress;
    const std::optional<double> toOffset = out.animatedOffset;
    QPointer<WalletCardsPreviewModel> self(this);
    // A progress the host sets while the change runs (all accounts again) stands: the change
    // moves the progress no further.
    auto written = std::make_shared<double>(fromProgress);
    m_animator->run(
        *out.animation,
        [self, fromProgress, fromOffset, toProgress, toOffset, written](double f) {
            if (!self)
                return;
            // From 2 to 3, half way writes 2.5 and remembers it. If the host then sets 0, the
            // values differ and the later steps leave the progress alone. Exact comparison works
            // because the remembered value is copied from m_progress itself, after clamping.
            if (toProgress && self->m_progress == *written) {
                // From 1 on the target itself is written, so the end carries no rounding error.
                self->writeProgress(f >= 1 ? *toProgress : fromProgress + (*toProgress - fromProgress) * f);
                *written = self->m_progress;
            }
            if (toOffset)
                self->setDragOffset(f >= 1 ? *toOffset : fromOffset + (*toOffset - fromOffset) * f);
        },
        [self, haptic = out.hapticOnCompletion] {
            // Uses a copy of the flag, since the outcome passed to apply() may be gone by the time
            // the animation ends.
            if (haptic && self)
                self->m_services.get().mediumImpact();
        });
}

void WalletCardsPreviewModel::panBegan(QPointF translation, QPointF)
{
    apply(WalletCardPan::began(m_pan, m_progress, translation));
}

void WalletCardsPreviewModel::panChanged(QPointF translation, QPointF)
{
    const double before = m_pan.dragVerticalOffset;
    const auto out = WalletCardPan::changed(m_pan, m_progress, int(m_accounts.size()), translation);
    // Once the finger moves the cards, a running animation is stopped before the new progress is
    // written, so the two do not compete.
    if (out.progress)
        m_animator->stop();
    apply(out);
    if (before != m_pan.dragVerticalOffset)
        invalidateFrame();
}

void WalletCardsPreviewModel::panEnded(QPointF translation, QPointF velocity)
{
    apply(WalletCardPan::ended(m_pan, m_progress, int(m_accounts.size()), translation, velocity, lowPower()));
}

void WalletCardsPreviewModel::panCancelled()
{
    apply(WalletCardPan::cancelled(m_pan, m_progress, lowPower()));
}

void WalletCardsPreviewModel::cardTapped(int index)
{
    if (index < 0 || index >= m_accounts.size())
        return;
    // The distance is the position minus the index, as in the geometry: 0 for the card in front,
    // -1 for the next one to the right. The index goes along so that tapped() can name the card.
    apply(WalletCardPan::cardTap(m_pan, m_showExpandedCards, index, m_progress - index, lowPower()), index);
}

void WalletCardsPreviewModel::addCardTapped()
{
    const int n = int(m_accounts.size());
    // The add card sits one place after the last account, so with three accounts its distance is 0
    // at progress 3.
    apply(WalletCardPan::addCardTap(m_pan, m_showExpandedCards, n, m_progress - n));
}

void WalletCardsPreviewModel::detectDiscrepancy(int index)
{
    // An index outside the current list emits nothing, so the host is never handed an account
    // looked up out of range.
    if (index >= 0 && index < m_accounts.size())
        emit accountForDiscrepancyRequested(m_accounts[index]);
}

void WalletCardsPreviewModel::editAccount(int index)
{
    if (index >= 0 && index < m_accounts.size())
        emit accountToEditRequested(m_accounts[index]);
}

bool WalletCardsPreviewModel::isAnimating() const
{
    return m_animator->isRunning();
}

void WalletCardsPreviewModel::finishAnimations()
{
    m_animator->finish();
}

#include "moc_WalletCardsPreviewModel.cpp"
