#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/WhiteSectionLayoutController.h"

// The recurring screen's frame state: the shared white list section over the dark header,
// with the recurring screen's geometry. Every collapse sends the list back to its top.
class RecurringLayoutController : public WhiteSectionLayoutController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by RecurringTransactionsViewModel")

    // The dark header's measured height plus 6 (200 until it is measured).
    Q_PROPERTY(double darkSectionHeight READ darkSectionHeight WRITE setDarkSectionHeight NOTIFY darkSectionHeightChanged)
    // How far the white section sits below the top of the layout.
    Q_PROPERTY(double whiteSectionOffset READ whiteSectionOffset NOTIFY whiteSectionOffsetChanged)
    // A short page (the header and the list's top take less room).
    Q_PROPERTY(bool isShortPage READ isShortPage NOTIFY isShortPageChanged)

public:
    explicit RecurringLayoutController(QObject* parent = nullptr);

    static constexpr double defaultDarkSectionHeight = 200;

    // Gaining the focus in portrait while collapsed expands the section and focuses the field
    // again 0.3 s later.
    void setSearchFocused(bool focused) override;
    double darkSectionHeight() const { return m_darkSectionHeight; }
    void setDarkSectionHeight(double height);
    // Resting: below the dark header, but never leaving the section less than 180 of the
    // screen; once measured, high enough that the list's first row ends on screen, lying over
    // the header's lower part if need be, yet never over its headline figure (4 of room kept
    // under it).
    double whiteSectionOffset() const;
    // Portrait pages shorter than this are short pages.
    static constexpr double shortPageHeight = 560;
    bool isShortPage() const { return screenHeight() < shortPageHeight; }
    // Where the resting list's first row would end below the screen's top with the section at
    // offset 0 (0: no row), and where the header's headline figure ends below that same line.
    Q_INVOKABLE void reportRestingRoom(double firstRowReach, double headlineBottom);
    // Room above the list for the sticky header: 190 expanded, 85 while scrolling down, 0 collapsed.
    double listTopPadding() const override;

    // The window's size: landscape when strictly wider than tall; its height bounds the
    // collapsed section.
    Q_INVOKABLE void updateGeometry(double width, double height);
    // The landscape layout's left column: half the width, a half rounding away from zero.
    Q_INVOKABLE static double landscapeLeftWidth(double width);

    // The tab's return to its root: the section collapses and the search loses its focus.
    void resetToRoot();

signals:
    void darkSectionHeightChanged();
    void whiteSectionOffsetChanged();
    void isShortPageChanged();

private:
    void refocusSearch() override;
    void whiteSectionMoved() override { emit whiteSectionOffsetChanged(); }

    double m_darkSectionHeight = defaultDarkSectionHeight;
    double m_firstRowReach = 0;
    double m_headlineBottom = 0;
};
