/*
 * Checks where each card of the stack is placed in its three layouts: the carousel, the expanded
 * list and the compressed list grouped by account type. An Input carries the width, carousel
 * progress, list flag and account keys; the functions derive positions, scale, stacking order,
 * rotation and dimming from it. In the carousel a card is described by its signed distance d,
 * progress minus index, so a positive d lies to the left of the selection. The expected numbers
 * are worked out by hand for given widths and account lists.
 */
#include <gtest/gtest.h>

#include "Views/WalletCards/WalletCardsGeometry.h"

using namespace WalletCardsGeometry;

namespace {

// Each key gets a fresh random id, so cards of the same type stay distinct. Lookups by id must
// therefore use the very list that was passed to the layout.
QList<CardKey> keys(std::initializer_list<AccountType::Value> types)
{
    QList<CardKey> out;
    for (auto t : types)
        out.append({ QUuid::createUuid(), t });
    return out;
}

// Five accounts would be enough for the compressed list, but the list flag is left alone here, so
// these inputs exercise the carousel.
Input selected(double progress, double width = 390)
{
    Input in;
    in.containerWidth = width;
    in.carouselProgress = progress;
    in.accounts = keys({ AccountType::cash, AccountType::cash, AccountType::cash, AccountType::cash, AccountType::cash });
    return in;
}

} // namespace

TEST(WalletCardsGeometry, CardWidthAndCentring)
{
    struct Row {
        double w, width, offset;
    };
    // The card takes the container width less 20 on each side, between 0 and 420: 390 - 40 = 350,
    // 500 - 40 = 460 is cut to 420, and 30 - 40 is raised to 0. The offset is half of what
    // remains, (500 - 420) / 2 = 40.
    for (const Row& r : { Row { 390, 350, 20 }, Row { 500, 420, 40 }, Row { 1024, 420, 302 }, Row { 30, 0, 15 } }) {
        EXPECT_DOUBLE_EQ(cardWidth(r.w), r.width) << r.w;
        EXPECT_DOUBLE_EQ(centerOffset(r.w), r.offset) << r.w;
    }
}

TEST(WalletCardsGeometry, CarouselFunctionsOnBothSidesOfASelectedCard)
{
    // W 390, carousel at 2: left and right peek 93.6.
    struct Row {
        double d, y, scale, z, rotation, distance, dim, x;
    };
    // A left neighbour shows its right edge at 93.6, so x is 93.6 - 350 = -256.4; a right one
    // starts at 390 - 93.6 = 296.4. Each further card moves 20 outwards. The path between is not
    // straight: midway from 20 to -256.4 would be -118.2, but at d 0.5 the card is 80 further out,
    // at -198.2.
    const Row rows[] = {
        { 0, 16, 1, 100, 0, 0, 0, 20 },
        { 0.5, 25, 0.94, 99.5, 8, 0.5, 0.2, -198.2 },
        { 1, 34, 0.88, 99, 16, 1, 0.4, -256.4 },
        { 2, 52, 0.84, 98, 16, 2, 0.58, -276.4 },
        { 3, 70, 0.8, 97, 16, 3, 0.76, -296.4 },
        { -0.5, 25, 0.94, 99.5, -8, 0.5, 0.2, 233.2 },
        { -1, 34, 0.88, 99, -16, 1, 0.4, 296.4 },
        { -2, 52, 0.84, 98, -16, 2, 0.58, 316.4 },
        { -3, 70, 0.8, 97, -16, 3, 0.76, 336.4 },
    };
    const Input in = selected(2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.d);
        // The index stays 2 in every row while d varies, so the carousel placement has to follow
        // d.
        const Placement p = offsetAndScaleFor(in, 2, r.d);
        EXPECT_NEAR(p.y, r.y, 1e-9);
        EXPECT_NEAR(p.scale, r.scale, 1e-9);
        EXPECT_NEAR(p.zIndex, r.z, 1e-9);
        EXPECT_NEAR(rotationFor(r.d), r.rotation, 1e-9);
        EXPECT_NEAR(visualDistance(2, r.d), r.distance, 1e-9);
        EXPECT_NEAR(dimFor(2, r.d), r.dim, 1e-9);
        EXPECT_NEAR(offsetXFor(in, r.d), r.x, 1e-9);
    }
}

TEST(WalletCardsGeometry, NoSelectionPeeksWiderAndKeepsTheFirstCardUndimmed)
{
    const Input in = selected(-1);
    const double xs[] = { 241.8, 261.8, 281.8 };
    const double dims[] = { 0, 0.4, 0.58 };
    for (int i = 0; i < 3; ++i) {
        const double d = -1.0 - i;
        // The peek is 148.2 here instead of 93.6, so the first card starts at 390 - 148.2 = 241.8
        // and each later one 20 further right.
        EXPECT_NEAR(offsetXFor(in, d), xs[i], 1e-9) << i;
        EXPECT_NEAR(visualDistance(-1, d), double(i), 1e-9) << i;
        EXPECT_NEAR(dimFor(-1, d), dims[i], 1e-9) << i;
    }
    // The visual distance is reduced by how far progress is below 0. At -0.5 that gives 1.5 - 0.5
    // = 1, at -1 a full card, which makes the first card count as the front one; from 0 upwards
    // nothing is taken off.
    EXPECT_NEAR(visualDistance(-0.5, -1.5), 1, 1e-12);
    EXPECT_NEAR(visualDistance(0.5, -1.5), 1.5, 1e-12);
}

TEST(WalletCardsGeometry, EdgeValuesOfScaleRotationAndDimming)
{
    // Past the first neighbour the scale drops 0.04 per card: 0.88 - 0.04 * 3.25 = 0.75, exactly
    // the floor, which distance 10 also gets.
    EXPECT_DOUBLE_EQ(scaleFor(4.25), 0.75);
    EXPECT_DOUBLE_EQ(scaleFor(10), 0.75);
    EXPECT_DOUBLE_EQ(scaleFor(-0.5), 0.94);
    EXPECT_DOUBLE_EQ(rotationFor(0.25), 4);
    EXPECT_DOUBLE_EQ(rotationFor(-3), -16);
    // Tiny distances are not dimmed at all, although 0.4 * 0.05 would be 0.02. At the far end 0.4
    // + 0.18 * 4 = 1.12 is capped at 0.92.
    EXPECT_DOUBLE_EQ(dimFor(2, 0.05), 0);
    EXPECT_NEAR(dimFor(2, 0.1), 0.04, 1e-12);
    EXPECT_DOUBLE_EQ(dimFor(2, 5), 0.92);
}

TEST(WalletCardsGeometry, OffsetXIsContinuousAtTheSeams)
{
    for (double progress : { -1.0, -0.4, 0.0, 2.0 }) {
        const Input in = selected(progress);
        for (double seam : { -1.0, 0.0, 1.0 }) {
            // The two samples lie 2e-9 apart, so a steep but continuous curve stays well below
            // 1e-5 while a jump between neighbouring formulas fails. Progress -0.4 covers the
            // range where the peek is between its two widths.
            EXPECT_NEAR(offsetXFor(in, seam - 1e-9), offsetXFor(in, seam + 1e-9), 1e-5) << progress << " " << seam;
        }
    }
}

TEST(WalletCardsGeometry, CompressedSwitchNeedsTheListAndFiveAccounts)
{
    Input in;
    in.showExpandedCards = true;
    in.accounts = keys({ AccountType::cash, AccountType::debit, AccountType::loan, AccountType::credit });
    EXPECT_FALSE(isCompressedMode(in));
    // Four accounts and the add card take 220 each: 5 * 220 = 1100.
    EXPECT_DOUBLE_EQ(stackHeight(in), 1100);
    in.accounts.append({ QUuid::createUuid(), AccountType::digital });
    EXPECT_TRUE(isCompressedMode(in));
    in.showExpandedCards = false;
    EXPECT_FALSE(isCompressedMode(in));
    EXPECT_DOUBLE_EQ(stackHeight(in), 216);
}

TEST(WalletCardsGeometry, CompressedLayoutGroupsByTypeInTypeOrder)
{
    // A credit, B debit, C credit, D cash, E loan.
    const auto a = keys({ AccountType::credit, AccountType::debit, AccountType::credit, AccountType::cash, AccountType::loan });
    const CompressedLayout l = compressedLayout(a);
    EXPECT_EQ(groupedIndices(a),
        (QList<TypeGroup> { { AccountType::credit, { 0, 2 } }, { AccountType::debit, { 1 } }, { AccountType::cash, { 3 } },
            { AccountType::loan, { 4 } } }));
    // A card sits 30 below its header, cards of one group are 88 + 16 = 104 apart, and the next
    // header comes 36 after the last card ends. For credit that is 20, 50 and 154, then 154 + 88 +
    // 36 = 278 for debit. The array of card positions is in input order, so the second credit
    // card, 154, is its third entry.
    EXPECT_DOUBLE_EQ(l.headerY.at(AccountType::credit), 20);
    EXPECT_DOUBLE_EQ(l.headerY.at(AccountType::debit), 278);
    EXPECT_DOUBLE_EQ(l.headerY.at(AccountType::cash), 432);
    EXPECT_DOUBLE_EQ(l.headerY.at(AccountType::loan), 586);
    const double ys[] = { 50, 308, 154, 462, 616 };
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(l.cardY.value(a[i].id), ys[i]) << i;
    EXPECT_DOUBLE_EQ(l.addCardY, 740);
    EXPECT_DOUBLE_EQ(l.totalHeight, 868);

    // A debit listed first still comes after the credit group; credit indices stay ascending.
    const auto b = keys({ AccountType::debit, AccountType::credit, AccountType::cash, AccountType::credit });
    // In the first list the types already appear in type order, so only this one tells sorting by
    // type apart from grouping by first appearance.
    EXPECT_EQ(groupedIndices(b).front(), (TypeGroup { AccountType::credit, { 1, 3 } }));
}

TEST(WalletCardsGeometry, CompressedLayoutOfOneTypeAndOfNoAccounts)
{
    for (int k = 1; k <= 6; ++k) {
        QList<CardKey> a;
        for (int i = 0; i < k; ++i)
            a.append({ QUuid::createUuid(), AccountType::debit });
        const CompressedLayout l = compressedLayout(a);
        EXPECT_EQ(l.headerY.size(), 1u);
        EXPECT_DOUBLE_EQ(l.headerY.at(AccountType::debit), 20);
        EXPECT_DOUBLE_EQ(l.cardY.value(a[0].id), 50);
        // For three cards this is 50 + 264 + 32 + 36 = 382, and the total is 510.
        EXPECT_DOUBLE_EQ(l.addCardY, 50 + 88.0 * k + 16.0 * (k - 1) + 36);
        EXPECT_DOUBLE_EQ(l.totalHeight, l.addCardY + 128);
    }
    const CompressedLayout empty = compressedLayout({});
    EXPECT_TRUE(empty.headerY.empty());
    // Without groups there is no header or card, just the top margin of 20 and the gap of 36
    // before the add card.
    EXPECT_DOUBLE_EQ(empty.addCardY, 56);
    EXPECT_DOUBLE_EQ(empty.totalHeight, 184);
}

TEST(WalletCardsGeometry, ListPlacementsAndTheMissingRowFallback)
{
    Input in;
    in.showExpandedCards = true;
    in.accounts = keys({ AccountType::cash, AccountType::debit, AccountType::credit });
    const Placement expanded = offsetAndScaleFor(in, 1, 0);
    EXPECT_DOUBLE_EQ(expanded.y, 220);
    EXPECT_DOUBLE_EQ(expanded.scale, 1);
    // In both lists the stacking value is the account count plus one minus the index, so earlier
    // cards lie above later ones: 3 + 1 - 1 = 3 here, and 5 + 1 - 0 = 6 for the first of five.
    EXPECT_DOUBLE_EQ(expanded.zIndex, 3);

    in.accounts = keys({ AccountType::cash, AccountType::debit, AccountType::credit, AccountType::loan, AccountType::digital });
    CompressedLayout layout = compressedLayout(in.accounts);
    layout.cardY.remove(in.accounts[3].id);
    const Placement missing = offsetAndScaleFor(in, 3, 0, &layout);
    // With no row for its id, the card falls back to its plain index times the row pitch, 3 * 104
    // = 312, instead of landing at 0 on top of the first header.
    EXPECT_DOUBLE_EQ(missing.y, 312);
    EXPECT_DOUBLE_EQ(missing.zIndex, 3);
    EXPECT_DOUBLE_EQ(offsetAndScaleFor(in, 0, 0).zIndex, 6);
}
