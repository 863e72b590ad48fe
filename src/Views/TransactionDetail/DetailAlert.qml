import Cofrelo.Components

// One alert or confirmation dialog of the movement detail: the app's alert with a title, a
// message and its buttons in order ([{ text, destructive, action }], named after the alert,
// "Button" and the index). A button runs its action and closes the alert; closing it any
// other way emits `dismissed` (the flag goes down).
AppAlert {
}
