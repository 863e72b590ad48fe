/*
 * Pure functions turn the container width, the carousel position and the account list into
 * coordinates, keeping no state between calls. stackHeight() and offsetAndScaleFor() choose
 * between the carousel, fixed-height rows and, from five accounts on, the rows of
 * compressedLayout(). In the carousel the sideways path comes from offsetXFor(), while dimFor()
 * works on visualDistance() rather than on d itself.
 */
#include "Views/WalletCards/WalletCardsGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WalletCardsGeometry {

double cardWidth(double containerWidth)
{
    // Leaves 20 on either side until the card reaches 420: a width of 390 gives 350, 500 gives
    // 420, and anything under 40 gives 0 instead of a negative width.
    return std::min(std::max(0.0, containerWidth - 40), 420.0);
}

double centerOffset(double containerWidth)
{
    return (containerWidth - cardWidth(containerWidth)) / 2;
}

bool isCompressedMode(const Input& in)
{
    return in.showExpandedCards && in.accounts.size() > 4;
}

int typeOrder(AccountType type)
{
    switch (AccountType::Value(type)) {
    case AccountType::credit: return 0;
    case AccountType::debit: return 1;
    case AccountType::digital: return 2;
    case AccountType::cash: return 3;
    case AccountType::cashback: return 4;
    case AccountType::loan: return 5;
    }
    return 99;
}

QList<TypeGroup> groupedIndices(const QList<CardKey>& accounts)
{
    QList<TypeGroup> groups;
    for (int i = 0; i < accounts.size(); ++i) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const TypeGroup& g) { return g.type == accounts[i].type; });
        if (it == groups.end())
            groups.append({ accounts[i].type, { i } });
        else
            it->indices.append(i);
    }
    // Types that share the order 99 keep the order in which they first appear, which an unstable
    // sort would not promise.
    std::stable_sort(groups.begin(), groups.end(),
        [](const TypeGroup& a, const TypeGroup& b) { return typeOrder(a.type) < typeOrder(b.type); });
    return groups;
}

// Two credit cards and one cash card give headers at 20 and 278, cards at 50, 154 and 308, the add
// card at 432 and a total height of 560. The 16 gap stands only between cards of one group.
CompressedLayout compressedLayout(const QList<CardKey>& accounts)
{
    CompressedLayout layout;
    double y = 20;
    const QList<TypeGroup> groups = groupedIndices(accounts);
    for (int g = 0; g < groups.size(); ++g) {
        if (g > 0)
            y += 36;
        layout.headerY[int(AccountType::Value(groups[g].type))] = y;
        y += 30;
        const QList<int>& indices = groups[g].indices;
        for (int p = 0; p < indices.size(); ++p) {
            layout.cardY.insert(accounts[indices[p]].id, y);
            y += compressedCardHeight;
            if (p != indices.size() - 1)
                y += 16;
        }
    }
    y += 36;
    layout.addCardY = y;
    layout.totalHeight = y + 128;
    return layout;
}

double stackHeight(const Input& in)
{
    if (!in.showExpandedCards)
        return carouselHeight;
    if (!isCompressedMode(in))
        return double(in.accounts.size() + 1) * expandedRowHeight;
    return compressedLayout(in.accounts).totalHeight;
}

Placement offsetAndScaleFor(const Input& in, int index, double d, const CompressedLayout* layout)
{
    const double n = double(in.accounts.size());
    if (isCompressedMode(in)) {
        const CompressedLayout own = layout ? CompressedLayout() : compressedLayout(in.accounts);
        const CompressedLayout& l = layout ? *layout : own;
        // One compressed card plus its gap (88 + 16); it stands when the index is no account's or
        // the id has no row.
        double y = index * 104.0;
        if (index >= 0 && index < in.accounts.size()) {
            const auto it = l.cardY.constFind(in.accounts[index].id);
            if (it != l.cardY.constEnd())
                y = *it;
        }
        return { y, 1, n - index + 1 };
    }
    if (in.showExpandedCards)
        return { index * expandedRowHeight, 1, n - index + 1 };
    return { offsetYFor(d), scaleFor(d), 100 - std::fabs(d) };
}

double offsetYFor(double d)
{
    return 16 + std::fabs(d) * 18;
}

double scaleFor(double d)
{
    const double a = std::fabs(d);
    if (a <= 1)
        return 1 - 0.12 * a;
    // Meets the branch above at 0.88 for a distance of 1, so the scale does not jump; the floor of
    // 0.75 is reached at 4.25.
    return std::max(0.75, 0.88 - 0.04 * (a - 1));
}

double rotationFor(double d)
{
    return 16 * std::clamp(d, -1.0, 1.0);
}

double offsetXFor(const Input& in, double d)
{
    const double w = in.containerWidth;
    const double cw = cardWidth(w);
    const double co = centerOffset(w);
    const double t = std::clamp(in.carouselProgress + 1, 0.0, 1.0);
    const double rightPeek = std::min(155.0, 0.38 * w) * (1 - t) + std::min(95.0, 0.24 * w) * t;
    const double leftPeek = std::min(95.0, 0.24 * w);
    constexpr double pi = std::numbers::pi;
    // Both sides meet the centre offset at d = 0. The sine term is 0 at whole distances, so it
    // only bends the path between resting places. At width 390 and progress 0 or more, d = 1 rests
    // at 93.6 - 350 = -256.4 and d = -1 at 296.4.
    if (d >= 0) {
        if (d >= 1)
            return leftPeek - cw - (d - 1) * 20;
        return co * (1 - d) + (leftPeek - cw) * d - 80 * std::sin(pi * d);
    }
    const double x0 = w - rightPeek - (d + 1) * 20;
    if (d <= -1)
        return x0;
    const double s = d + 1;
    return x0 * (1 - s) + co * s + 80 * std::sin(pi * s);
}

double visualDistance(double carouselProgress, double d)
{
    const double a = std::fabs(d);
    // Before the first account is reached, waiting cards count as nearer: at progress -1 card 0
    // has d = -1 and distance 0, so it is not dimmed, and card 1 has distance 1.
    if (carouselProgress < 0 && d < 0) {
        const double c = std::clamp(-carouselProgress, 0.0, 1.0);
        return std::max(0.0, a - c);
    }
    return a;
}

double dimFor(double carouselProgress, double d)
{
    const double v = visualDistance(carouselProgress, d);
    if (v <= 0.05)
        return 0;
    if (v <= 1)
        return 0.4 * v;
    return std::min(0.92, 0.4 + 0.18 * (v - 1));
}

double nearest(double x)
{
    return std::round(x);
}

} // namespace WalletCardsGeometry
