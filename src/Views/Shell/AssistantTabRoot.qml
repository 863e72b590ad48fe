import QtQuick
import Cofrelo.Assistant

// Tab 3: the assistant's conversations, loaded by its URL when the tab is built.
AIChatListView {}
