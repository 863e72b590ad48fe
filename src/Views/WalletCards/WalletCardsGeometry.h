#pragma once

#include <map>
#include <vector>

#include <QHash>
#include <QList>
#include <QUuid>

#include "Models/StoredEnumerations.h"

// Where every card of the accounts stack goes: card width and centring, the switch to the
// compressed list, the rows of the compressed list grouped by account type, and for the
// stacked carousel each card's offsets, scale, rotation, stacking order and dimming as
// functions of its distance d from the carousel position (carousel position minus the card's
// index; the add-account card's index is the number of accounts).
namespace WalletCardsGeometry {

struct CardKey {
    QUuid id;
    AccountType type;
    bool operator==(const CardKey& other) const { return id == other.id && type == other.type; }
};

struct Input {
    double containerWidth = 390;
    double carouselProgress = -1;
    bool showExpandedCards = false;
    QList<CardKey> accounts;
};

struct TypeGroup {
    AccountType type;
    QList<int> indices;
    bool operator==(const TypeGroup& other) const { return type == other.type && indices == other.indices; }
};

struct CompressedLayout {
    // Keyed by AccountType::Value.
    std::map<int, double> headerY;
    QHash<QUuid, double> cardY;
    double addCardY = 0;
    double totalHeight = 0;
};

struct Placement {
    double y = 0;
    double scale = 1;
    double zIndex = 0;
};

// Rows of the lists.
inline constexpr double expandedRowHeight = 220;
inline constexpr double carouselHeight = 216;
inline constexpr double compressedCardHeight = 88;
inline constexpr double cardHeight = 205;
inline constexpr double addCardHeight = 200;

double cardWidth(double containerWidth);
double centerOffset(double containerWidth);
bool isCompressedMode(const Input& in);
// Lower first; 99 for a type outside the table.
int typeOrder(AccountType type);
QList<TypeGroup> groupedIndices(const QList<CardKey>& accounts);
CompressedLayout compressedLayout(const QList<CardKey>& accounts);
// Height of the stack in its current presentation.
double stackHeight(const Input& in);

// One account card; `layout` is the compressed layout of the same accounts when the
// compressed list is shown (callers build it once per pass).
Placement offsetAndScaleFor(const Input& in, int index, double d, const CompressedLayout* layout = nullptr);
double offsetYFor(double d);
double scaleFor(double d);
double rotationFor(double d);
double offsetXFor(const Input& in, double d);
double visualDistance(double carouselProgress, double d);
double dimFor(double carouselProgress, double d);

// The integer nearest to x, halves away from zero.
double nearest(double x);

} // namespace WalletCardsGeometry
