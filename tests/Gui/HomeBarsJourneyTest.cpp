#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include "Platform/AppSettings.h"
#include "Support/GuiDriver.h"
#include "Support/NewUserFixture.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Styling/Styling.h"

using testing_support::GuiDriver;

namespace {

// A new user's first week (its risk alert, pending card and cards) in a window of the given size.
class HomeBarsJourney : public NewUserFixture {
protected:
    std::unique_ptr<GuiDriver> openWindow(QSize size, bool dark = false)
    {
        auto gui = std::make_unique<GuiDriver>(GuiDriver::Options { .windowSize = size });
        gui->styling().setDarkAppearance(dark);
        build(gui->store());
        EXPECT_TRUE(gui->store().save());
        gui->open();
        return gui;
    }
};

// Where the named item and everything drawn inside it lie (a bar's pill may hang below its slot).
QRectF drawnRect(const GuiDriver& gui, const char* name)
{
    QQuickItem* item = gui.item(QString::fromLatin1(name));
    if (!item)
        return {};
    QRectF all = GuiDriver::rect(item);
    for (QQuickItem* inside : GuiDriver::drawnInside(item))
        if (testing_support::shownOnScreen(inside) && !GuiDriver::rect(inside).isEmpty())
            all = all.united(GuiDriver::rect(inside));
    return all;
}

// An ancestor of `item` clips it at or below `edge`.
bool clippedBelow(const QQuickItem* item, double edge)
{
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->clip() && GuiDriver::rect(at).top() >= edge - 0.5)
            return true;
    return false;
}

// Pixels of `area` that differ between the two grabs.
int differingPixels(const QImage& a, const QImage& b, const QRectF& area, qreal scale)
{
    const QRect pixels = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect().intersected(a.rect());
    int differing = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 8 || std::abs(p.green() - q.green()) > 8 || std::abs(p.blue() - q.blue()) > 8)
                ++differing;
        }
    return differing;
}

} // namespace

// The home scrolled one to six wheel steps, in portrait and in landscape, light and dark:
// nothing of what scrolls is drawn inside the fixed bars. Every scrolled item that reaches into
// the bars' band is clipped at or below their lower edge, and the band draws the same with the
// scrolled content taken away.
TEST_F(HomeBarsJourney, NothingScrolledIsDrawnUnderTheBars)
{
    struct Case {
        QSize size;
        bool landscape;
    };
    for (const Case c : { Case { QSize(390, 844), false }, Case { QSize(844, 390), true } }) {
        for (const bool dark : { false, true }) {
            auto gui = openWindow(c.size, dark);
            const char* scrollerName = c.landscape ? "landscapeHeaderScroller" : "headerScrollColumn";
            ASSERT_NE(gui->waitForItem(QString::fromLatin1(scrollerName)), nullptr);
            ASSERT_NE(gui->waitForText(QStringLiteral("Disponible en cuentas")), nullptr);
            GuiDriver::settle(600);
            // Over the hero's figures, left of the cards.
            const QPointF over = c.landscape ? QPointF(60, GuiDriver::rect(gui->item(QString::fromLatin1(scrollerName))).center().y())
                                             : QPointF(40, 440);
            if (!dark)
                gui->screenshot(QStringLiteral("home-bars-rest-%1").arg(c.landscape ? "landscape" : "portrait"));
            int checked = 0;
            for (int steps = 1; steps <= 6; ++steps) {
                // Checked while the steps still hold the column there (a pause lets it settle back).
                gui->wheel(over, -120, 200);
                SCOPED_TRACE(testing::Message() << (c.landscape ? "landscape" : "portrait") << (dark ? " dark" : " light") << ", "
                                                << steps << " steps");
                // Further on the movements panel rises over the whole screen, the bars' title with it.
                QQuickItem* scroller = gui->item(QString::fromLatin1(scrollerName));
                if (!scroller)
                    break;
                // The bars: the navigation bar and the strip under it, or landscape's controls and period rows.
                const QRectF bars = c.landscape ? drawnRect(*gui, "controlsRowSlot").united(drawnRect(*gui, "periodRowSlot"))
                                                : drawnRect(*gui, "rootToolbar").united(drawnRect(*gui, "topStrip"));
                ASSERT_GT(bars.height(), 40.0);
                auto* content = scroller->property("contentItem").value<QQuickItem*>();
                ASSERT_NE(content, nullptr);
                FinanceDashboardViewModel* home = gui->homeScreen();
                ASSERT_NE(home, nullptr);
                // A wheel step that overshoots the column's end at speed hands over to the panel,
                // which may happen while this step is checked: the rise and the bars' change it
                // brings are the panel's journey, checked apart.
                const auto panelRose = [&] { return home->frame()->isWhiteSectionExpanded(); };
                if (panelRose() || !testing_support::shownOnScreen(scroller))
                    break;
                // Not yet under the bars, or back from an overshoot.
                if (scroller->property("contentY").toDouble() <= 40.0) {
                    if (checked == 0)
                        continue;
                    break;
                }

                int reaching = 0;
                for (QQuickItem* item : GuiDriver::drawnInside(content)) {
                    const QRectF at = GuiDriver::rect(item);
                    if (!testing_support::shownOnScreen(item) || at.isEmpty() || !at.intersects(bars))
                        continue;
                    ++reaching;
                    EXPECT_TRUE(clippedBelow(item, bars.bottom()))
                        << item->metaObject()->className() << " " << item->objectName().toStdString() << " at " << at.top()
                        << " is drawn inside the bars, which end at " << bars.bottom();
                }
                EXPECT_GT(reaching, 0) << "nothing scrolled up to the bars";

                const QImage shown = gui->window()->grabWindow();
                content->setVisible(false);
                const QImage nothingBehind = gui->window()->grabWindow();
                content->setVisible(true);
                if (panelRose())
                    break;
                ++checked;
                const int differing = differingPixels(shown, nothingBehind, bars, shown.devicePixelRatio());
                EXPECT_EQ(differing, 0) << "the scrolled content shows through the bars";
                if (differing > 0)
                    gui->screenshot(QStringLiteral("home-bars-%1-%2-%3").arg(c.landscape ? "landscape" : "portrait", dark ? "dark" : "light").arg(steps));
            }
            EXPECT_GT(checked, 0) << (c.landscape ? "landscape" : "portrait") << ": the wheel did not scroll the home under the bars";
            EXPECT_TRUE(gui->warnings().isEmpty()) << gui->warnings().join('\n').toStdString();
        }
    }
}
