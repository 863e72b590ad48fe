#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Engine/FinanceManager.h"
#include "Platform/AppSettings.h"
#include "Support/GuiDriver.h"
#include "Support/NewUserFixture.h"

// A new user's first week (the shared fixture's records) in the app's own store, the window
// open on the home screen in "Dinero en mano".
class NewUserJourney : public NewUserFixture {
protected:
    void SetUp() override
    {
        gui.language().setLanguage(AppLanguage::Spanish);
        gui.engine().settings().setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("MXN"));
        build(gui.store());
        ASSERT_TRUE(gui.store().save());
        gui.open();
    }
    void TearDown() override { gui.language().setLanguage(AppLanguage::System); }

    QString basis() const { return gui.engine().settings().dashboardAccountingBasis(); }
    // The text of the named item, once it shows.
    QString textOf(const QString& objectName) const
    {
        QQuickItem* item = gui.waitForItem(objectName);
        return item ? item->property("text").toString() : QString();
    }

    testing_support::GuiDriver gui;
};
