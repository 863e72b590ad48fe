#pragma once

class QObject;

// Wires the app's services, the screens' hooks and the assistant's screen context, as the
// app runs them; `context` bounds the connections. Call once, before CofreloApp::start().
void wireAppServices(QObject& context);
