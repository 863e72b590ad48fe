#pragma once

// Which input of the objective editor is up: the system keyboard for the name, the number
// pad for the amount, the emoji keyboard for the icon, the deadline panel and the colour
// palette. Plain state and the triggers that change it; the view-model animates nothing and
// QML only reflects the flags.
struct ObjectiveInputModes {
    enum class Keyboard { text, number, emoji };

    Keyboard activeKeyboard = Keyboard::text;
    // The input that was up when the deadline panel opened; restored when it closes.
    Keyboard keyboardBeforeDatePicker = Keyboard::text;
    bool isTitleFocused = false;
    bool isEmojiKeyboardPresented = false;
    bool isColorPickerExpanded = false;
    bool isShowingDatePicker = false;
    bool showingCurrencyPicker = false;
    bool hasDeadline = false;
    // How many times text editing was ended (the focused field gives up its keyboard).
    int endEditingCount = 0;

    bool operator==(const ObjectiveInputModes&) const = default;

    // The number pad takes the panel slot unless the deadline panel holds it.
    bool showsNumberPad() const { return !isShowingDatePicker && activeKeyboard == Keyboard::number && !isTitleFocused; }

    // --- Routines ---
    void switchKeyboard(Keyboard to);
    // Lowers every keyboard; the mode stays and comes back when the panel closes.
    void hideAllKeyboards();
    void openDatePicker();
    void closeDatePicker();
    void closeDatePickerAndRestoreKeyboard();

    // --- Triggers ---
    void appeared();
    // The name field gained (true) or lost (false) the focus.
    void titleFocusChanged(bool focused);
    void returnKeyPressed();
    void amountTapped();
    void iconTapped();
    void currencyChipTapped();
    void backgroundTapped();
    void deadlineChipTapped();
    void colorButtonTapped();
    void swatchPicked();
    void panelCloseTapped();
    void deadlineToggled(bool on);

private:
    void endEditing();
    void setTitleFocused(bool focused);
};
