/*
 * Moves the editor between its keyboards and panels by changing flags alone. Each trigger combines
 * a few routines, with switchKeyboard() at the centre, and the caller compares the state before
 * and after to learn what changed. Ending text editing has no flag: it raises a counter, so that
 * repeated requests remain visible.
 */
#include "Views/Objectives/AddObjectiveView/ObjectiveInputModes.h"

void ObjectiveInputModes::endEditing()
{
    ++endEditingCount;
}

// The focus of the name field follows the flag; gaining it runs the focus reaction.
void ObjectiveInputModes::setTitleFocused(bool focused)
{
    // Worked out before the flag is overwritten; afterwards a gain could not be told from a focus
    // already held.
    const bool gained = focused && !isTitleFocused;
    isTitleFocused = focused;
    if (gained)
        titleFocusChanged(true);
}

void ObjectiveInputModes::switchKeyboard(Keyboard to)
{
    activeKeyboard = to;
    switch (to) {
    case Keyboard::text:
        isEmojiKeyboardPresented = false;
        setTitleFocused(true);
        break;
    case Keyboard::number:
        isTitleFocused = false;
        endEditing();
        isEmojiKeyboardPresented = false;
        break;
    case Keyboard::emoji:
        isTitleFocused = false;
        endEditing();
        isEmojiKeyboardPresented = true;
        break;
    }
}

void ObjectiveInputModes::hideAllKeyboards()
{
    isTitleFocused = false;
    endEditing();
    isEmojiKeyboardPresented = false;
}

void ObjectiveInputModes::openDatePicker()
{
    // With the number pad up, this stores number; closing the panel later passes it to
    // switchKeyboard() and the pad returns.
    keyboardBeforeDatePicker = activeKeyboard;
    isShowingDatePicker = true;
    // With no deadline set, the panel opens and the keyboards stay as they are until
    // deadlineToggled() lowers them.
    if (hasDeadline)
        hideAllKeyboards();
}

void ObjectiveInputModes::closeDatePicker()
{
    isShowingDatePicker = false;
}

void ObjectiveInputModes::closeDatePickerAndRestoreKeyboard()
{
    isShowingDatePicker = false;
    switchKeyboard(keyboardBeforeDatePicker);
}

void ObjectiveInputModes::appeared()
{
    switchKeyboard(Keyboard::text);
}

void ObjectiveInputModes::titleFocusChanged(bool focused)
{
    isTitleFocused = focused;
    // Losing the focus changes nothing else, since the trigger that took it sets its own mode.
    if (!focused)
        return;
    activeKeyboard = Keyboard::text;
    isEmojiKeyboardPresented = false;
    isColorPickerExpanded = false;
    isShowingDatePicker = false;
}

void ObjectiveInputModes::returnKeyPressed()
{
    switchKeyboard(Keyboard::number);
}

void ObjectiveInputModes::amountTapped()
{
    // Closes without restoring, because the next line chooses the keyboard itself.
    closeDatePicker();
    switchKeyboard(Keyboard::number);
    isColorPickerExpanded = false;
}

void ObjectiveInputModes::iconTapped()
{
    isColorPickerExpanded = false;
    closeDatePicker();
    switchKeyboard(Keyboard::emoji);
}

void ObjectiveInputModes::currencyChipTapped()
{
    isColorPickerExpanded = false;
    closeDatePickerAndRestoreKeyboard();
    showingCurrencyPicker = true;
}

void ObjectiveInputModes::backgroundTapped()
{
    isColorPickerExpanded = false;
    if (isShowingDatePicker)
        closeDatePickerAndRestoreKeyboard();
}

void ObjectiveInputModes::deadlineChipTapped()
{
    isColorPickerExpanded = false;
    if (isShowingDatePicker)
        closeDatePickerAndRestoreKeyboard();
    else
        openDatePicker();
}

void ObjectiveInputModes::colorButtonTapped()
{
    isShowingDatePicker = false;
    isColorPickerExpanded = true;
}

void ObjectiveInputModes::swatchPicked()
{
    isColorPickerExpanded = false;
}

void ObjectiveInputModes::panelCloseTapped()
{
    closeDatePickerAndRestoreKeyboard();
}

void ObjectiveInputModes::deadlineToggled(bool on)
{
    hasDeadline = on;
    // Switching off leaves the keyboards untouched.
    if (on)
        hideAllKeyboards();
}
