#pragma once

class AppServices;
class CofreloApp;
class QObject;

// Wires the app's services into `app`, the screens' hooks and the assistant's screen context,
// as the app runs them; `context` bounds the connections and `services` outlives them. Call
// once, before app.start().
void wireAppServices(QObject& context, const AppServices& services, CofreloApp& app);

// Reads the cloud model's credentials and makes it the assistant's cloud client, as the app
// does at start (tests leave their assistant on the local road).
void connectCloudModel(const AppServices& services);
