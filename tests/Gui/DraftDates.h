#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/GuiDriver.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"

namespace testing_support {

// The open movement editor's draft dated tomorrow: a one-off that waits, whose reminder applies.
inline void dateTheDraftTomorrow(GuiDriver& gui)
{
    // The editor's chips belong to its view model.
    QQuickItem* chip = gui.waitForItem(QStringLiteral("reminderChip"));
    ASSERT_NE(chip, nullptr);
    const auto* chips = chip->property("chips").value<QObject*>();
    auto* editor = chips ? qobject_cast<AddTransactionViewModel*>(chips->parent()) : nullptr;
    ASSERT_NE(editor, nullptr);
    editor->date = Calendar::current().addingDays(1, Clock::now());
    emit editor->formChanged();
    GuiDriver::settle(300);
}

} // namespace testing_support
