#pragma once

class AppServices;
class QObject;
class ScreenServices;

// Wires the app's services into the screens' app object, the screens' hooks and the
// assistant's screen context, as the app runs them; `context` bounds the connections and
// `services` outlives them. Call once, before the app object's start().
void wireAppServices(QObject& context, const AppServices& services, const ScreenServices& screens);

// Reads the cloud model's credentials and makes it the assistant's cloud client, as the app
// does at start (tests leave their assistant on the local road).
void connectCloudModel(const AppServices& services);
