#pragma once

class AppServices;

// The start of a program that opens the shared store on demand and writes to it (the intent
// host, a delivered notice's watcher): the core's follow-ups computed with `services`, and the
// store's saves followed. False, logged, when the store cannot be opened.
bool wireStoreWriter(const AppServices& services);
