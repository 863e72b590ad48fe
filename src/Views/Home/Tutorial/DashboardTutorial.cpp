/*
 * Turns a tutorial step and the reported view frames into hole rectangles, an SVG dimming path and
 * styled message text, without keeping state between calls. targetRect() chooses between a
 * reported frame and a fallback, and holePath() draws the rectangles it is given. Message keys
 * come from messageParagraphs(); once translated, marked-up text passes through strongRuns() and
 * styledText(), other text through plainStyledText() alone. A new step needs an entry in the
 * switches as well as in the enum.
 */
#include "Views/Home/Tutorial/DashboardTutorial.h"

#include <algorithm>

#include "Language/LocalizationManager.h"
#include "Views/Movements/DashboardDerived.h"

namespace DashboardTutorial {

const QList<Step>& allCases()
{
    static const QList<Step> cases { Step::chooseBasis, Step::liquidityVsDebts, Step::smartAccounts,
        Step::crystalBallProjections, Step::keepMonthUpdated };
    return cases;
}

std::optional<Step> stepFromRaw(int raw)
{
    // The cast below does not check its range, so these bounds must follow the enum: 4 gives
    // keepMonthUpdated, 5 gives nullopt.
    if (raw < 0 || raw > 4)
        return std::nullopt;
    return Step(raw);
}

QList<Step> defaultSteps()
{
    return { Step::chooseBasis, Step::liquidityVsDebts, Step::smartAccounts, Step::crystalBallProjections };
}

QString titleKey(Step step)
{
    // The Spanish text is itself the key that title() hands to loc(), so rewording it here changes
    // the lookup too. With no default case, a compiler can warn about a step left out.
    switch (step) {
    case Step::chooseBasis: return QStringLiteral("Dos lentes para tus finanzas");
    case Step::liquidityVsDebts: return QStringLiteral("Tu baño de realidad financiera");
    case Step::smartAccounts: return QStringLiteral("Todas tus cuentas en un solo lugar");
    case Step::crystalBallProjections: return QStringLiteral("Calcula cómo cerrarás el mes");
    case Step::keepMonthUpdated: return QStringLiteral("Confirma tus pagos con un toque");
    }
    return {};
}

QString title(Step step)
{
    return loc(titleKey(step));
}

double cornerRadius(Step step)
{
    switch (step) {
    case Step::chooseBasis: return 24;
    case Step::smartAccounts: return 20;
    default: return 22;
    }
}

double padding(Step step)
{
    switch (step) {
    case Step::chooseBasis: return 4;
    case Step::smartAccounts: return 6;
    case Step::keepMonthUpdated: return 4;
    default: return 8;
    }
}

bool isCircle(Step)
{
    return false;
}

void mergeFrames(Frames& value, const Frames& next)
{
    // Steps that are absent from next keep the frame they had.
    for (const auto& [step, frame] : next)
        value[step] = frame;
}

bool hasArea(const QRectF& rect)
{
    return rect.width() > 0 && rect.height() > 0;
}

QRectF targetRect(Step step, const Frames& frames, const Geometry& geometry)
{
    const double W = geometry.screenSize.width();
    const double T = geometry.safeTop;
    const double p = padding(step);
    const auto it = frames.find(step);
    const QRectF frame = it == frames.end() ? QRectF() : it->second;
    // A frame must exceed 5 in both directions to count. One of 300 x 5 is treated like a missing
    // frame and the fallback below is used.
    const bool usable = hasArea(frame) && frame.width() > 5 && frame.height() > 5;

    if (usable) {
        // Subtracting the overlay's origin turns screen coordinates into overlay coordinates, then
        // the padding grows all four sides. With origin (0, 40) and padding 8, a frame at (20,
        // 160) sized 300 x 200 becomes (12, 112) sized 316 x 216.
        const QRectF R = frame.translated(-geometry.globalOrigin).adjusted(-p, -p, p, p);
        switch (step) {
        case Step::chooseBasis:
        case Step::keepMonthUpdated:
        // The cards report where they are drawn.
        case Step::smartAccounts:
            return R;
        case Step::liquidityVsDebts:
            // Only the width changes, so the extra room appears on the right. On a 390 wide screen
            // the minimum is 241.8: a padded width of 200 becomes 241.8, and one of 300 becomes
            // 316.
            return { R.x(), R.y(), std::max(R.width() + 16, std::min(W * 0.62, 255.0)), R.height() };
        case Step::crystalBallProjections:
            // Here the width also has an upper limit, the screen width less 32. At 390 wide, 200
            // grows to 253.5 and 380 shrinks to 358.
            return { R.x(), R.y(), std::min(std::max(R.width(), std::min(W * 0.65, 275.0)), W - 32), R.height() };
        }
    }
    // Estimated positions measured from the safe top, used when no usable frame was reported. For
    // chooseBasis on a 390 wide screen with a safe top of 47, padding 4 gives (12, 97) sized 203 x
    // 52.
    switch (step) {
    case Step::chooseBasis:
        return { 16 - p, T + 54 - p, std::min(W * 0.5, 205.0) + 2 * p, 44 + 2 * p };
    case Step::liquidityVsDebts:
        return { 20 - p, T + 115 - p, std::min(W * 0.62, 255.0), 210 + 2 * p };
    case Step::smartAccounts:
        // Flush with the right edge of the screen, since x plus width equals W. The padding is not
        // applied here.
        return { W - 142, T + 120, 142, 295 };
    case Step::crystalBallProjections:
        return { 20 - p, T + 115 - p, std::min(W * 0.65, 275.0), 210 + 2 * p };
    case Step::keepMonthUpdated:
        return { 16 - p, T + 340 - p, W - 32 + 2 * p, 170 + 2 * p };
    }
    return {};
}

std::optional<QRectF> secondaryRect(Step current, const Frames& frames, const Geometry& geometry)
{
    if (current != Step::crystalBallProjections)
        return std::nullopt;
    // Goes through targetRect(), so the second hole also has a fallback when the basis switch has
    // not reported a frame.
    return targetRect(Step::chooseBasis, frames, geometry);
}

namespace {

QString num(double v)
{
    // QString::number ignores the user's locale and writes a decimal point. A decimal comma would
    // break the path, because SVG reads a comma as a separator between numbers.
    return QString::number(v, 'g', 12);
}

QString roundedRectPath(const QRectF& r, double radius)
{
    // Limits the radius to half the shorter side, so that opposite corners cannot overlap: a 100 x
    // 30 rectangle with radius 22 gets 15. The sides must not be negative, or the clamp's upper
    // bound would fall below its lower one; holePath() checks hasArea() first.
    const double c = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    // The flags ask for the short arc, drawn clockwise with y pointing down. That matches the
    // order of the edges below: top, right, bottom, left.
    const QString rr = num(c) + u' ' + num(c) + QStringLiteral(" 0 0 1 ");
    QString path;
    path += QStringLiteral("M ") + num(r.left() + c) + u' ' + num(r.top());
    path += QStringLiteral(" L ") + num(r.right() - c) + u' ' + num(r.top());
    path += QStringLiteral(" A ") + rr + num(r.right()) + u' ' + num(r.top() + c);
    path += QStringLiteral(" L ") + num(r.right()) + u' ' + num(r.bottom() - c);
    path += QStringLiteral(" A ") + rr + num(r.right() - c) + u' ' + num(r.bottom());
    path += QStringLiteral(" L ") + num(r.left() + c) + u' ' + num(r.bottom());
    path += QStringLiteral(" A ") + rr + num(r.left()) + u' ' + num(r.bottom() - c);
    path += QStringLiteral(" L ") + num(r.left()) + u' ' + num(r.top() + c);
    path += QStringLiteral(" A ") + rr + num(r.left() + c) + u' ' + num(r.top());
    path += QStringLiteral(" Z");
    return path;
}

QString circlePath(const QRectF& target)
{
    // The longer side is the diameter, so a 100 x 40 target gets a circle of radius 50 that
    // extends above and below it.
    const double d = std::max(target.width(), target.height());
    const double r = d / 2;
    const QPointF c = target.center();
    // The circle is drawn as two half arcs, because an SVG arc that ends where it starts draws
    // nothing.
    const QString arc = QStringLiteral(" A ") + num(r) + u' ' + num(r) + QStringLiteral(" 0 1 0 ");
    return QStringLiteral("M ") + num(c.x() - r) + u' ' + num(c.y()) + arc + num(c.x() + r) + u' ' + num(c.y()) + arc
        + num(c.x() - r) + u' ' + num(c.y()) + QStringLiteral(" Z");
}

} // namespace

QString holePath(const QRectF& bounds, const QRectF& target, bool circle, double radius,
    std::optional<QRectF> secondary, double secondaryRadius)
{
    QString path = QStringLiteral("M ") + num(bounds.left()) + u' ' + num(bounds.top()) + QStringLiteral(" L ")
        + num(bounds.right()) + u' ' + num(bounds.top()) + QStringLiteral(" L ") + num(bounds.right()) + u' '
        + num(bounds.bottom()) + QStringLiteral(" L ") + num(bounds.left()) + u' ' + num(bounds.bottom()) + QStringLiteral(" Z");
    // An empty target adds no subpath, which leaves the area fully dimmed unless there is a second
    // hole. Under even-odd filling the direction of the subpaths does not matter, but a region
    // where two holes overlap is dimmed again.
    if (hasArea(target))
        path += u' ' + (circle ? circlePath(target) : roundedRectPath(target, radius));
    if (secondary && hasArea(*secondary))
        path += u' ' + roundedRectPath(*secondary, secondaryRadius);
    return path;
}

QList<Paragraph> messageParagraphs(Step step)
{
    // Builds a paragraph with markdown off, so asterisks in its text are shown as they are. The
    // bytes are decoded as UTF-8 because the texts contain accents and bullets.
    auto literal = [](const char* text, bool primary) { return Paragraph { QString::fromUtf8(text), false, primary }; };
    switch (step) {
    case Step::chooseBasis:
        return {
            { QStringLiteral("• **Dinero en mano**: Muestra tu realidad de hoy. Solo cuenta el dinero líquido que tienes en débito, efectivo o cuentas digitales."), true, true },
            { QStringLiteral("• **Compromisos**: Tu herramienta de planeación. Incluye tus gastos con tarjeta de crédito, presupuestos y pagos que están por venir en el mes."), true, false },
        };
    case Step::liquidityVsDebts:
        return {
            literal("• Disponible en cuentas: Es la suma total del dinero que puedes gastar hoy mismo.", true),
            literal("• Libre de deuda: Te dice cuánto dinero limpio te quedaría si hoy mismo liquidaras el total de tu Deuda acumulada en tarjetas de crédito.", false),
        };
    case Step::smartAccounts:
        return {
            literal("• Desliza para consultar tu efectivo, tarjetas de débito, inversiones con rendimiento, puntos o tarjetas de crédito. Cada tarjeta adapta su información según el tipo de cuenta.", true),
            literal("• En tus tarjetas de crédito verás tus fechas de corte y cuánto debes pagar para no generar intereses, manteniendo tus deudas separadas de tu efectivo.", false),
        };
    case Step::crystalBallProjections:
        return {
            literal("• Proyección de cierre: Estima con cuánto dinero terminarás el mes restando tus presupuestos y gastos fijos programados.", true),
            literal("• Libre de deuda: Aquí te muestra cuánto dinero neto conservarás al final del mes tras pagar tus tarjetas de crédito y cubrir todos tus compromisos previstos.", false),
            literal("• Activa o apaga tus Ingresos variables arriba para simular escenarios, y toca sobre Ingresos o Gastos para desglosar de dónde sale cada monto.", false),
        };
    case Step::keepMonthUpdated:
        return {
            literal("• Aquí aparecerán tus suscripciones, gastos fijos, préstamos y cuotas a meses sin intereses conforme se acerque su fecha.", true),
            literal("• Solo presiona Confirmar (o Anticipar) cuando el cobro se realice para que tus saldos y proyecciones se actualicen al instante.", false),
        };
    }
    return {};
}

namespace {

bool isPunctuation(QChar c)
{
    // Symbols count too, because isPunct() alone misses characters such as '$' and '+', which
    // Unicode classes as symbols.
    return c.isPunct() || c.isSymbol();
}

struct Delimiter {
    qsizetype position;
    bool canOpen;
    bool canClose;
    // Index of the matching delimiter in the same list, or -1 while there is none. A delimiter
    // still at -1 at the end is output as ordinary text.
    int partner = -1;
    bool opens = false;
};

} // namespace

QList<Run> strongRuns(const QString& text)
{
    // Find runs of exactly two asterisks and decide whether each can open or close by the
    // flanking rules of inline emphasis.
    QList<Delimiter> delimiters;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u'*') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] == u'*')
            ++end;
        // Runs of one, three or more asterisks are never markers and stay in the text.
        if (end - i == 2) {
            // The start and end of the text count as spaces, so a marker at either edge can still
            // open or close.
            const QChar before = i > 0 ? text[i - 1] : QChar(u' ');
            const QChar after = end < text.size() ? text[end] : QChar(u' ');
            // In "• **Dinero en mano**: Muestra" the first marker follows a space and precedes a
            // letter, so it can only open. The second follows a letter and precedes a colon, so it
            // can only close. A marker between two letters can do both, and one between two spaces
            // can do neither.
            const bool leftFlanking = !after.isSpace() && (!isPunctuation(after) || before.isSpace() || isPunctuation(before));
            const bool rightFlanking = !before.isSpace() && (!isPunctuation(before) || after.isSpace() || isPunctuation(after));
            delimiters.append({ i, leftFlanking, rightFlanking });
        }
        i = end;
    }
    // Pair each closer with the nearest open opener before it; openers in between are dropped.
    QList<int> openers;
    for (int d = 0; d < delimiters.size(); ++d) {
        // Closing is tried before opening, so a marker that can do both closes when an opener is
        // waiting. In "**a**b**" the middle marker closes the first, and the last finds no opener
        // and stays as text: bold "a", then plain "b**".
        if (delimiters[d].canClose && !openers.isEmpty()) {
            const int opener = openers.takeLast();
            delimiters[opener].partner = d;
            delimiters[opener].opens = true;
            delimiters[d].partner = opener;
            continue;
        }
        if (delimiters[d].canOpen)
            openers.append(d);
    }
    QList<Run> runs;
    auto append = [&runs](const QString& piece, bool bold) {
        if (piece.isEmpty())
            return;
        // Neighbouring pieces of equal weight are joined, so two runs in a row always differ in
        // weight.
        if (!runs.isEmpty() && runs.last().bold == bold)
            runs.last().text += piece;
        else
            runs.append({ piece, bold });
    };
    qsizetype cursor = 0;
    // Counts nested pairs, and text is bold at any depth above zero. "**a **b** c**" therefore
    // gives one bold run, "a b c".
    int depth = 0;
    for (const auto& d : delimiters) {
        // The cursor stays where it is, so the unpaired asterisks are copied along with the next
        // piece.
        if (d.partner < 0)
            continue;
        append(text.mid(cursor, d.position - cursor), depth > 0);
        depth += d.opens ? 1 : -1;
        cursor = d.position + 2;
    }
    append(text.mid(cursor), depth > 0);
    return runs;
}

QString plainStyledText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    bool previousSpace = false;
    // Goes through UTF-16 units; the two halves of an emoji both take the default branch and stay
    // in order.
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\n': out += QStringLiteral("<br>"); break;
        // Styled text collapses repeated spaces, so those after the first become non-breaking.
        // Three spaces turn into one plain space and two &nbsp; entities, and lines can still wrap
        // at the first.
        case u' ': out += previousSpace ? QStringLiteral("&nbsp;") : QStringLiteral(" "); break;
        default: out += c; break;
        }
        previousSpace = c == u' ';
    }
    return out;
}

QString styledText(const QList<Run>& runs)
{
    QString out;
    for (const auto& run : runs) {
        if (run.bold)
            out += QStringLiteral("<b>") + plainStyledText(run.text) + QStringLiteral("</b>");
        else
            out += plainStyledText(run.text);
    }
    return out;
}

std::optional<QString> stepLabelKey(Step current, const QList<Step>& steps)
{
    // The results are keys that still need loc(). The numbers in them are fixed text, not worked
    // out from the step's position in the list.
    if (steps.size() == 1 && current == Step::keepMonthUpdated)
        return QStringLiteral("Paso extra");
    if (current == Step::crystalBallProjections)
        return steps.size() == 4 ? QStringLiteral("Paso 4 de 4 • Modo Compromisos") : QStringLiteral("Paso 4 de 5 • Modo Compromisos");
    return std::nullopt;
}

bool pendingSectionStarts(const DashboardDerivedInput& in, const Frames& frames)
{
    if (!DashboardDerived::shouldTriggerPendingSectionTutorial(in))
        return false;
    const auto frame = frames.find(Step::keepMonthUpdated);
    // Tests the raw frame before any padding, and has no fallback as targetRect() does: without a
    // real frame the step does not start. A side of exactly 20 is still too small.
    return frame != frames.end() && frame->second.width() > 20 && frame->second.height() > 20;
}

} // namespace DashboardTutorial
