/*
 * Holds the step list, current step, geometry and reported frames, and works out the holes, texts
 * and card position from them on request, without caching. Changes to the steps, the current step
 * or the geometry are forwarded to layoutChanged, while the frame methods emit it themselves. User
 * moves go through next() and previous(), which set the step and then report it; finishing or
 * skipping goes through end().
 */
#include "Views/Home/Tutorial/DashboardTutorialOverlayModel.h"

#include "Language/LocalizationManager.h"

using namespace DashboardTutorial;

DashboardTutorialOverlayModel::DashboardTutorialOverlayModel(QObject* parent)
    : QObject(parent)
    , m_steps(defaultSteps())
{
    // The derived properties notify through layoutChanged alone. Any new input they depend on must
    // reach that signal too, or QML bindings keep showing old values.
    connect(this, &DashboardTutorialOverlayModel::stepsChanged, this, &DashboardTutorialOverlayModel::layoutChanged);
    connect(this, &DashboardTutorialOverlayModel::currentStepChanged, this, &DashboardTutorialOverlayModel::layoutChanged);
    connect(this, &DashboardTutorialOverlayModel::geometryChanged, this, &DashboardTutorialOverlayModel::layoutChanged);
}

QVariantList DashboardTutorialOverlayModel::steps() const
{
    QVariantList list;
    for (Step s : m_steps)
        list.append(int(s));
    return list;
}

void DashboardTutorialOverlayModel::setSteps(const QVariantList& steps)
{
    QList<Step> list;
    for (const QVariant& v : steps) {
        bool ok = false;
        const int raw = v.toInt(&ok);
        // Entries that are not numbers or not known steps are dropped without an error: [0, "x",
        // 9, 4] leaves chooseBasis and keepMonthUpdated.
        if (const auto step = ok ? stepFromRaw(raw) : std::nullopt)
            list.append(*step);
    }
    setStepList(list);
}

void DashboardTutorialOverlayModel::setStepList(const QList<Step>& steps)
{
    if (steps == m_steps)
        return;
    m_steps = steps;
    emit stepsChanged();
}

void DashboardTutorialOverlayModel::setCurrentStep(int step)
{
    const auto parsed = stepFromRaw(step);
    // An unknown number leaves the current step as it was. A known step is accepted even when
    // m_steps does not contain it; stepPosition() and next() handle that case.
    if (!parsed || *parsed == m_current)
        return;
    m_current = *parsed;
    // stepChangedByUser is not emitted here, so a host that writes the step does not get its own
    // change back as a user move.
    emit currentStepChanged();
}

void DashboardTutorialOverlayModel::setShowing(bool showing)
{
    if (m_showing == showing)
        return;
    m_showing = showing;
    emit showingChanged();
}

void DashboardTutorialOverlayModel::setScreenSize(QSizeF size)
{
    if (m_geometry.screenSize == size)
        return;
    m_geometry.screenSize = size;
    emit geometryChanged();
}

void DashboardTutorialOverlayModel::setSafeTop(double top)
{
    if (m_geometry.safeTop == top)
        return;
    m_geometry.safeTop = top;
    emit geometryChanged();
}

void DashboardTutorialOverlayModel::setGlobalOrigin(QPointF origin)
{
    if (m_geometry.globalOrigin == origin)
        return;
    m_geometry.globalOrigin = origin;
    emit geometryChanged();
}

void DashboardTutorialOverlayModel::reportFrame(int step, const QRectF& frame)
{
    const auto parsed = stepFromRaw(step);
    if (!parsed)
        return;
    const auto it = m_frames.find(*parsed);
    // Views may report the same frame repeatedly; dropping equal reports avoids needless updates
    // of the bindings.
    if (it != m_frames.end() && it->second == frame)
        return;
    mergeFrames(m_frames, { { *parsed, frame } });
    emit layoutChanged();
}

void DashboardTutorialOverlayModel::removeFrame(int step)
{
    const auto parsed = stepFromRaw(step);
    // Once its frame is gone, targetRect() uses the step's fallback position.
    if (parsed && m_frames.erase(*parsed) > 0)
        emit layoutChanged();
}

void DashboardTutorialOverlayModel::setFrames(const Frames& frames)
{
    // Replaces the whole map, unlike reportFrame(), so steps missing from the new frames lose
    // their old ones.
    m_frames = frames;
    emit layoutChanged();
}

QRectF DashboardTutorialOverlayModel::targetRect() const
{
    return DashboardTutorial::targetRect(m_current, m_frames, m_geometry);
}

std::optional<QRectF> DashboardTutorialOverlayModel::secondaryRect() const
{
    return DashboardTutorial::secondaryRect(m_current, m_frames, m_geometry);
}

bool DashboardTutorialOverlayModel::hasSecondary() const
{
    const auto rect = secondaryRect();
    return rect && hasArea(*rect);
}

QString DashboardTutorialOverlayModel::holePath() const
{
    // The bounds start at (0, 0) because targetRect() has already moved the holes into overlay
    // coordinates.
    return DashboardTutorial::holePath(QRectF(QPointF(0, 0), m_geometry.screenSize), targetRect(), isCircle(),
        cornerRadius(), secondaryRect(), secondaryCornerRadius());
}

int DashboardTutorialOverlayModel::stepPosition() const
{
    const qsizetype index = m_steps.indexOf(m_current);
    // A step outside the list counts as the first one, so the chip shows 1 and canGoBack() is
    // false. next() does its own search because it must tell this case apart.
    return index < 0 ? 0 : int(index);
}

QString DashboardTutorialOverlayModel::stepLabel() const
{
    const auto key = stepLabelKey(m_current, m_steps);
    return key ? loc(*key) : QString();
}

QString DashboardTutorialOverlayModel::chipText() const
{
    const QString label = stepLabel();
    if (!label.isEmpty())
        return label;
    QString text = loc(QStringLiteral("Paso %d de %d"));
    const qsizetype first = text.indexOf(QLatin1String("%d"));
    if (first >= 0)
        text.replace(first, 2, QString::number(stepIndex()));
    // The first placeholder is already replaced, so this search finds the second. The text must
    // therefore name the step before the total: step 2 of 4 gives "Paso 2 de 4". A translation
    // without a placeholder is left as it is.
    const qsizetype second = text.indexOf(QLatin1String("%d"));
    if (second >= 0)
        text.replace(second, 2, QString::number(totalSteps()));
    return text;
}

QVariantList DashboardTutorialOverlayModel::message() const
{
    QVariantList list;
    for (const auto& paragraph : messageParagraphs(m_current)) {
        // Translation comes before the markers are read, so a translated text needs its own pairs
        // of asterisks to get bold words.
        const QString text = loc(paragraph.key);
        list.append(QVariantMap {
            { QStringLiteral("text"), paragraph.markdown ? styledText(strongRuns(text)) : plainStyledText(text) },
            { QStringLiteral("primary"), paragraph.primary },
        });
    }
    return list;
}

void DashboardTutorialOverlayModel::end()
{
    // Hidden first, so that code handling dismissed already sees showing as false.
    setShowing(false);
    emit dismissed();
}

void DashboardTutorialOverlayModel::next()
{
    const qsizetype index = m_steps.indexOf(m_current);
    // With the current step missing from the list there is no next one to find, so the tutorial
    // ends.
    if (index < 0) {
        end();
        return;
    }
    if (index + 1 < m_steps.size()) {
        const Step step = m_steps[index + 1];
        // The step is set before the signal, so a listener that reads currentStep gets the new
        // value.
        setCurrentStep(int(step));
        emit stepChangedByUser(int(step));
        return;
    }
    end();
}

void DashboardTutorialOverlayModel::previous()
{
    const qsizetype index = m_steps.indexOf(m_current);
    // Covers both the first step and a step that is not in the list (-1).
    if (index <= 0)
        return;
    const Step step = m_steps[index - 1];
    setCurrentStep(int(step));
    emit stepChangedByUser(int(step));
}

void DashboardTutorialOverlayModel::skip()
{
    end();
}

bool DashboardTutorialOverlayModel::insideHole(double x, double y) const
{
    const QPointF point(x, y);
    const QRectF target = targetRect();
    // The test uses the plain rectangle, edges included, so a tap on a dimmed rounded corner still
    // counts as inside the hole.
    if (hasArea(target) && target.contains(point))
        return true;
    const auto secondary = secondaryRect();
    return secondary && hasArea(*secondary) && secondary->contains(point);
}

bool DashboardTutorialOverlayModel::tapAt(double x, double y)
{
    if (insideHole(x, y))
        return false;
    next();
    return true;
}

QVariantMap DashboardTutorialOverlayModel::cardPlacement(double cardHeight, double safeBottom) const
{
    const QSizeF screen = m_geometry.screenSize;
    const double spacing = cardSpacing();
    const double margin = cardMargin();
    const double barInset = std::max(84.0, 80.0);
    const double topLimit = m_geometry.safeTop + margin;
    // The lowest point the card's bottom edge may reach. A height of 844, a bottom inset of 34 and
    // a margin of 16 give 844 - 34 - 84 - 16 = 710. A negative inset counts as zero.
    const double bottomLimit = screen.height() - std::max(safeBottom, 0.0) - barInset - margin;
    const QRectF target = targetRect();
    double topY = 0;
    bool below = true;
    if (hasArea(target)) {
        const double above = target.top() - topLimit - spacing;
        const double under = bottomLimit - target.bottom() - spacing;
        const bool fitsAbove = cardHeight <= above;
        const bool fitsBelow = cardHeight <= under;
        // When both sides fit, a target centred in the upper half gets the card below it;
        // otherwise the side with more room wins, and a tie goes below.
        if (fitsAbove && fitsBelow)
            below = target.center().y() <= screen.height() / 2 || above <= under;
        else if (fitsBelow)
            below = true;
        else if (fitsAbove)
            below = false;
        else
            below = under >= above;
        // With limits 63 and 710, spacing 14 and a target from 162 to 388, there is 85 free above
        // and 308 below. A card 200 high goes below, at 402.
        topY = below ? target.bottom() + spacing : target.top() - spacing - cardHeight;
        // Keeps the card within the limits even if it then covers part of the target. The inner
        // max lets the top limit win for a card that is too tall: at height 700 the upper bound
        // would be 10, so 63 is used.
        topY = std::min(std::max(topY, topLimit), std::max(topLimit, bottomLimit - cardHeight));
    } else {
        // Without a target the card is centred between the limits, and isBelow stays true.
        topY = std::max(topLimit, (topLimit + bottomLimit - cardHeight) / 2);
    }
    return { { QStringLiteral("topY"), topY }, { QStringLiteral("isBelow"), below } };
}

#include "moc_DashboardTutorialOverlayModel.cpp"
