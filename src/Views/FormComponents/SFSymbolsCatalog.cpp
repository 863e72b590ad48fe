/*
 * Holds the hand-picked icon names in one constant table, grouped by category, and derives the
 * other lists from it. The table is built on first use and handed out by reference, and the flat
 * list walks it again on each call, so an edit to the table shows up there with no other change.
 * Short suggestion lists are chosen by an editing context, which can itself be read from a text
 * name. Three contexts have their own fixed lists, and the general one takes the head of the flat
 * list. Nothing here checks that a name exists in the icon set.
 */
#include "Views/FormComponents/SFSymbolsCatalog.h"

#include <QSet>

namespace SFSymbolsCatalog {

// Returns a reference to the one shared table, so callers can iterate it without a copy and keep
// the reference for the life of the program. Each entry is filled by position: id, display name,
// strip icon, symbols. The first three are all strings, so swapping two of them still compiles and
// only shows at run time. Ids are matched by exact text when a category is selected, and "all"
// must stay free because the sheet model uses it for the whole catalogue. The order of entries is
// the order of the pills and of the flat list.
const QList<SFSymbolsCategory>& categories()
{
    // Built once, on first use (thread-safe static).
    static const QList<SFSymbolsCategory> all {
        { QStringLiteral("finance"), QStringLiteral("Finanzas"), QStringLiteral("dollarsign.circle.fill"),
            {
                QStringLiteral("creditcard.fill"), QStringLiteral("banknote.fill"), QStringLiteral("dollarsign.circle.fill"), QStringLiteral("building.columns.fill"),
                QStringLiteral("wallet.pass.fill"), QStringLiteral("chart.line.uptrend.xyaxis"), QStringLiteral("chart.pie.fill"), QStringLiteral("chart.bar.fill"),
                QStringLiteral("cart.fill"), QStringLiteral("bag.fill"), QStringLiteral("basket.fill"), QStringLiteral("tag.fill"),
                QStringLiteral("giftcard.fill"), QStringLiteral("centsign.circle.fill"), QStringLiteral("yensign.circle.fill"), QStringLiteral("eurosign.circle.fill"),
                QStringLiteral("sterlingsign.circle.fill"), QStringLiteral("bitcoinsign.circle.fill"), QStringLiteral("percent"), QStringLiteral("receipt.fill"),
                QStringLiteral("signature"), QStringLiteral("safe.fill"), QStringLiteral("arrow.triangle.swap"), QStringLiteral("arrow.left.arrow.right"),
                QStringLiteral("arrow.down.circle.fill"), QStringLiteral("arrow.up.circle.fill"), QStringLiteral("coloncurrencysign.circle.fill"), QStringLiteral("pesetasign.circle.fill"),
                QStringLiteral("rublesign.circle.fill"), QStringLiteral("indianrupeesign.circle.fill"), QStringLiteral("turkishlirasign.circle.fill"), QStringLiteral("brazilianrealsign.circle.fill"),
                QStringLiteral("chineseyuanrenminbisign.circle.fill"), QStringLiteral("pesosign.circle.fill"), QStringLiteral("francsign.circle.fill") } },
        { QStringLiteral("home"), QStringLiteral("Hogar"), QStringLiteral("house.fill"),
            {
                QStringLiteral("house.fill"), QStringLiteral("building.2.fill"), QStringLiteral("bed.double.fill"), QStringLiteral("sofa.fill"),
                QStringLiteral("lamp.table.fill"), QStringLiteral("lightbulb.fill"), QStringLiteral("flame.fill"), QStringLiteral("drop.fill"),
                QStringLiteral("bolt.fill"), QStringLiteral("washer.fill"), QStringLiteral("dryer.fill"), QStringLiteral("dishwasher.fill"),
                QStringLiteral("oven.fill"), QStringLiteral("refrigerator.fill"), QStringLiteral("key.fill"), QStringLiteral("door.left.hand.open"),
                QStringLiteral("lock.fill"), QStringLiteral("shower.fill"), QStringLiteral("bathtub.fill"), QStringLiteral("fanblades.fill"),
                QStringLiteral("poweroutlet.type.b.fill"), QStringLiteral("trash.fill") } },
        { QStringLiteral("transport"), QStringLiteral("Transporte"), QStringLiteral("car.fill"),
            {
                QStringLiteral("car.fill"), QStringLiteral("fuelpump.fill"), QStringLiteral("airplane"), QStringLiteral("airplane.departure"),
                QStringLiteral("tram.fill"), QStringLiteral("bus.fill"), QStringLiteral("bus.doubledecker.fill"), QStringLiteral("bicycle"),
                QStringLiteral("ferry.fill"), QStringLiteral("car.side.fill"), QStringLiteral("parkingsign"), QStringLiteral("figure.walk"),
                QStringLiteral("suitcase.fill"), QStringLiteral("suitcase.rolling.fill"), QStringLiteral("map.fill"), QStringLiteral("globe.americas.fill"),
                QStringLiteral("ticket.fill"), QStringLiteral("sailboat.fill"), QStringLiteral("cablecar.fill"), QStringLiteral("scooter"),
                QStringLiteral("oilcan.fill"), QStringLiteral("ev.charger.fill") } },
        { QStringLiteral("food"), QStringLiteral("Comida"), QStringLiteral("fork.knife"),
            {
                QStringLiteral("fork.knife"), QStringLiteral("cup.and.saucer.fill"), QStringLiteral("wineglass.fill"), QStringLiteral("takeoutbag.and.cup.and.straw.fill"),
                QStringLiteral("birthday.cake.fill"), QStringLiteral("fish.fill"), QStringLiteral("carrot.fill"), QStringLiteral("mug.fill"),
                QStringLiteral("popcorn.fill"), QStringLiteral("waterbottle.fill") } },
        { QStringLiteral("leisure"), QStringLiteral("Ocio"), QStringLiteral("gamecontroller.fill"),
            {
                QStringLiteral("gamecontroller.fill"), QStringLiteral("play.tv.fill"), QStringLiteral("film.fill"), QStringLiteral("music.note"),
                QStringLiteral("headphones"), QStringLiteral("sportscourt.fill"), QStringLiteral("dumbbell.fill"), QStringLiteral("soccerball"),
                QStringLiteral("baseball.fill"), QStringLiteral("tennisball.fill"), QStringLiteral("basketball.fill"), QStringLiteral("figure.run"),
                QStringLiteral("figure.pool.swim"), QStringLiteral("figure.hiking"), QStringLiteral("theatermasks.fill"), QStringLiteral("guitar.fill"),
                QStringLiteral("piano"), QStringLiteral("dice.fill"), QStringLiteral("party.popper.fill") } },
        { QStringLiteral("tech"), QStringLiteral("Tecnología"), QStringLiteral("display"),
            {
                QStringLiteral("display"), QStringLiteral("laptopcomputer"), QStringLiteral("iphone"), QStringLiteral("ipad"),
                QStringLiteral("applewatch"), QStringLiteral("tv.fill"), QStringLiteral("airpods"), QStringLiteral("airpodspro"),
                QStringLiteral("printer.fill"), QStringLiteral("network"), QStringLiteral("wifi"), QStringLiteral("cpu.fill"),
                QStringLiteral("simcard.fill"), QStringLiteral("server.rack"), QStringLiteral("externaldrive.fill"), QStringLiteral("keyboard.fill"),
                QStringLiteral("camera.fill"), QStringLiteral("battery.100.bolt"), QStringLiteral("cable.connector") } },
        { QStringLiteral("health"), QStringLiteral("Salud"), QStringLiteral("heart.fill"),
            {
                QStringLiteral("heart.fill"), QStringLiteral("cross.case.fill"), QStringLiteral("pills.fill"), QStringLiteral("stethoscope"),
                QStringLiteral("bandage.fill"), QStringLiteral("eye.fill"), QStringLiteral("brain.head.profile"), QStringLiteral("comb.fill"),
                QStringLiteral("leaf.fill"), QStringLiteral("lungs.fill"), QStringLiteral("syringe.fill"), QStringLiteral("medical.thermometer.fill"),
                QStringLiteral("cross.fill"), QStringLiteral("spa.fill") } },
        { QStringLiteral("work"), QStringLiteral("Trabajo"), QStringLiteral("graduationcap.fill"),
            {
                QStringLiteral("graduationcap.fill"), QStringLiteral("case.fill"), QStringLiteral("briefcase.fill"), QStringLiteral("books.vertical.fill"),
                QStringLiteral("book.fill"), QStringLiteral("doc.text.fill"), QStringLiteral("pencil.and.ruler.fill"), QStringLiteral("folder.fill"),
                QStringLiteral("newspaper.fill"), QStringLiteral("person.fill"), QStringLiteral("person.2.fill"), QStringLiteral("person.3.fill"),
                QStringLiteral("studentdesk"), QStringLiteral("backpack.fill"), QStringLiteral("calendar"), QStringLiteral("clock.fill") } },
        { QStringLiteral("objects"), QStringLiteral("Varios"), QStringLiteral("star.fill"),
            {
                QStringLiteral("gift.fill"), QStringLiteral("crown.fill"), QStringLiteral("star.fill"), QStringLiteral("sparkles"),
                QStringLiteral("trophy.fill"), QStringLiteral("medal.fill"), QStringLiteral("target"), QStringLiteral("bell.fill"),
                QStringLiteral("shield.fill"), QStringLiteral("gearshape.fill"), QStringLiteral("magnifyingglass"), QStringLiteral("hammer.fill"),
                QStringLiteral("wrench.adjustable.fill"), QStringLiteral("umbrella.fill"), QStringLiteral("sun.max.fill"), QStringLiteral("moon.stars.fill"),
                QStringLiteral("pawprint.fill") } },
    };
    // The list is const and its static storage outlives the call, which is what makes returning a
    // reference valid. A local non-static list here would leave callers with a dangling reference.
    return all;
}

// Turns a text name into a context by exact, case-sensitive comparison. "account" gives the
// account context, while "Account", " account" or an empty string match none of the three tests
// and end as general, so the function has a result for any input and needs no error path.
Context contextNamed(const QString& name)
{
    if (name == QLatin1String("account"))
        return Context::account;
    if (name == QLatin1String("objective"))
        return Context::objective;
    if (name == QLatin1String("category"))
        return Context::category;
    // The fallback also covers the word "general" itself, which has no test of its own.
    return Context::general;
}

// Flattens the table category by category and keeps the first occurrence of a name. A symbol
// listed under both finance and home would therefore appear once, at its finance position. The
// list is rebuilt on every call, so a caller that needs it repeatedly should hold on to the
// result.
QStringList allCuratedSymbols()
{
    QStringList out;
    // The set only answers whether a name was already taken. The order lives in the string list,
    // because a QSet iterates in no defined order.
    QSet<QString> seen;
    for (const SFSymbolsCategory& category : categories()) {
        for (const QString& name : category.symbols) {
            // Test and insert go together: a name enters the set exactly when it enters the
            // output, so both hold the same names at all times.
            if (!seen.contains(name)) {
                seen.insert(name);
                out.append(name);
            }
        }
    }
    return out;
}

// Gives a short list for the first screen of an icon choice. The fixed lists repeat names that are
// also in the catalogue, but as separate literals, so a symbol renamed in the table has to be
// renamed here too. Their order is the order returned, with no sorting or filtering afterwards.
QStringList quickSuggestions(Context context)
{
    switch (context) {
    case Context::account:
        // Ten names, all of them also present in the finance category.
        return { QStringLiteral("creditcard.fill"), QStringLiteral("dollarsign.circle.fill"), QStringLiteral("banknote.fill"), QStringLiteral("building.columns.fill"),
            QStringLiteral("wallet.pass.fill"), QStringLiteral("chart.line.uptrend.xyaxis"), QStringLiteral("safe.fill"), QStringLiteral("chart.pie.fill"),
            QStringLiteral("arrow.left.arrow.right"), QStringLiteral("percent") };
    case Context::objective:
        // Twelve names drawn from several categories, such as "target" from the objects and
        // "airplane" from transport.
        return { QStringLiteral("target"), QStringLiteral("house.fill"), QStringLiteral("car.fill"), QStringLiteral("airplane"),
            QStringLiteral("graduationcap.fill"), QStringLiteral("display"), QStringLiteral("gamecontroller.fill"), QStringLiteral("cart.fill"),
            QStringLiteral("case.fill"), QStringLiteral("trophy.fill"), QStringLiteral("star.fill"), QStringLiteral("heart.fill") };
    case Context::category:
        // Fifteen names, the longest of the fixed lists, so a caller cannot assume one common
        // length for all contexts.
        return { QStringLiteral("cart.fill"), QStringLiteral("fork.knife"), QStringLiteral("car.fill"), QStringLiteral("house.fill"),
            QStringLiteral("play.tv.fill"), QStringLiteral("heart.fill"), QStringLiteral("bag.fill"), QStringLiteral("creditcard.fill"),
            QStringLiteral("banknote.fill"), QStringLiteral("chart.bar.fill"), QStringLiteral("gift.fill"), QStringLiteral("graduationcap.fill"),
            QStringLiteral("airplane"), QStringLiteral("fuelpump.fill"), QStringLiteral("pills.fill") };
    case Context::general:
        // Leaves the switch for the shared return below. With every enumerator named and no
        // default branch, a compiler can warn when a new context is added without a case.
        break;
    }
    // Takes the first twelve names of the flat list. The finance category comes first and has more
    // than twelve symbols, so today these run from "creditcard.fill" to "tag.fill". Reordering the
    // categories or the head of that one changes the general suggestions. With fewer than twelve
    // names, mid returns what there is.
    return allCuratedSymbols().mid(0, 12);
}

} // namespace SFSymbolsCatalog
