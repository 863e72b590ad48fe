#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "Views/Budgets/BudgetsView/BudgetsScreenRules.h"
#include "Views/Styling/WhiteSectionLayoutController.h"

// The budgets screen's layout state: the shared white section over the dark header, with the
// budgets screen's geometry. Focus in portrait on the resting section raises it and takes the
// focus again shortly after the raise.
class BudgetsLayoutController : public WhiteSectionLayoutController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by BudgetsViewModel")

    Q_PROPERTY(double darkSectionHeight READ darkSectionHeight NOTIFY darkSectionHeightChanged)
    // The white section's top edge below the top of the layout.
    Q_PROPERTY(double whiteSectionTop READ whiteSectionTop NOTIFY whiteSectionTopChanged)

public:
    explicit BudgetsLayoutController(QObject* parent = nullptr);

    double darkSectionHeight() const { return m_darkSectionHeight; }
    void setSearchFocused(bool focused) override;
    double listTopPadding() const override { return BudgetsScreenRules::listTopPadding(isWhiteSectionExpanded(), isScrollingDown()); }

    // The screen's size: landscape when strictly wider than tall; the height bounds the
    // resting section.
    Q_INVOKABLE void updateGeometry(double width, double height);
    // The dark header block's measured height; the section rests 14 + 10 below it.
    Q_INVOKABLE void setDarkHeaderHeight(double height);
    double whiteSectionTop() const;
    Q_INVOKABLE static double landscapeLeftWidth(double width) { return BudgetsScreenRules::landscapeLeftWidth(width); }
    Q_INVOKABLE static double barFillWidth(double trackWidth, double ratio) { return BudgetsScreenRules::barFillWidth(trackWidth, ratio); }
    Q_INVOKABLE static double pickerDetent(double standardSheetCornerRadius)
    {
        return BudgetsScreenRules::pickerDetent(standardSheetCornerRadius);
    }

signals:
    void darkSectionHeightChanged();
    void whiteSectionTopChanged();

private:
    void refocusSearch() override { setSearchFocused(true); }
    void whiteSectionMoved() override { emit whiteSectionTopChanged(); }

    double m_darkSectionHeight = 250;
};
